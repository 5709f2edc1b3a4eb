#pragma once

#include <QByteArray>
#include <QString>

// How the bytes of a plain word list read and how words are added to them, the one place
// that decides a list's encoding. A list that starts with a UTF-16 byte-order mark is UTF-16
// of that byte order; any other is UTF-8 when it is valid UTF-8 (after a UTF-8 mark, if it
// has one), else Windows-1252. A byte-order mark is never read as letters.
class WordListEncoding {
public:
    explicit WordListEncoding(const QByteArray &bytes);

    // The list's text, without its mark. In UTF-16, half a surrogate pair reads as U+FFFD,
    // and a last byte that is half a unit is not read.
    const QString &text() const { return m_text; }
    // The list's bytes with the text added at the end in the list's encoding: the bytes
    // before it as they were, but for a UTF-8 mark in front of Windows-1252 (dropped, as it
    // does not fit the list) and the half unit at the end of UTF-16 (dropped, as it would
    // shift every unit after it). A Windows-1252 list that cannot hold the text is written
    // whole as UTF-8, with the UTF-8 mark it had.
    QByteArray appended(const QString &added) const;

private:
    enum class Encoding { Utf8, Cp1252, Utf16LE, Utf16BE };

    Encoding m_encoding = Encoding::Utf8;
    bool m_utf8Mark = false; // the list starts with a UTF-8 mark
    QByteArray m_kept;       // the bytes the text is added to
    QString m_text;
};
