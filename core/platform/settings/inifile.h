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

// The values QSettings reads from these bytes, under the keys QSettings gives them: a name
// with an empty part (a hand-written "\Lead=", "A\\B=", "=", a section "[Notes\]" or "[]")
// keeps it, so that the file is written back as QSettings writes it. The bytes are read
// where they are: no copy of them goes to any file.
Values read(QByteArrayView bytes);

} // namespace IniFile
