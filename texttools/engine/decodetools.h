#pragma once

#include <QString>
#include <QStringView>

// Percent escapes, character references and line breaks.
namespace DecodeTools {

// "%" and two hexadecimal digits to the character of that code: a run of such escapes that
// forms UTF-8 to the characters it encodes, any other escape to the Windows-1252 character
// of its code ("%00" stays).
QString urlDecode(QStringView text);
// Numeric references ("&#65;", "&#x42;"), then the named ones of the fixed table.
QString htmlDecode(QStringView text);
// The numeric references only.
QString decodeNumericReferences(QStringView text);
// The named references only.
QString decodeNamedReferences(QStringView text);
// Every CR, LF and CR LF to CR LF; a CR at the very end goes.
QString regularEol(QStringView text);

} // namespace DecodeTools
