#pragma once

#include <QChar>
#include <QString>

// Letter classes and the Windows-1252 code page, for the places where the program turns a
// code 0 to 255 into a character or back.
namespace Letters {

// The shared letter test: any letter of any script.
inline bool isAlpha(QChar c) { return c.isLetter(); }
bool isLower(QChar c);
bool isUpper(QChar c);

// The character of a Windows-1252 code (0 to 255); the five unassigned codes map to
// the C1 control characters of the same number.
QChar fromCp1252(int code);
// The Windows-1252 code of a character, 63 ("?") for one outside the code page.
int toCp1252(QChar c);
// Decodes bytes as Windows-1252 (files that are not valid UTF-8).
QString decodeCp1252(const QByteArray &bytes);
// The text as Windows-1252 bytes; false when a character is outside the code page.
bool encodeCp1252(const QString &text, QByteArray &bytes);
// UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), else Windows-1252; cp1252 tells
// which was read.
QString decodeTextFile(const QByteArray &bytes, bool *cp1252 = nullptr);

} // namespace Letters
