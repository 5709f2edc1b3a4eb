#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// The settings files' INI format as QSettings(IniFormat) reads and writes it on Linux. Values
// are keyed by their whole path ("Section/Sub/name", a name alone outside any section) and
// are what QSettings reads: text, a list of texts (an unquoted "a, b"), or another kind of
// value from an "@" form ("@Rect(...)", "@ByteArray(...)", "@Variant(...)"...).
namespace IniFile {

using Values = QMap<QString, QVariant>;

// The file's bytes as QSettings writes them: one section for each first part of a path (the
// names outside any section first, as [General]), sections and the values in each in the
// order of their names, every value written so that QSettings reads it back unchanged.
QByteArray write(const Values &values);

// The values QSettings reads from these bytes, the content of the file at path. QSettings
// keeps the files it has read and takes one whose size and time (to the millisecond) are
// unchanged for unchanged, which a file rewritten within the same millisecond is not: it
// parses a copy of the bytes of a name of its own, or the file itself when no copy can be
// made.
Values read(const QByteArray &bytes, const QString &path);

} // namespace IniFile
