#pragma once

#include "core/platform/vb/vberror.h"

#include <QString>
#include <QtGlobal>

// The conversions of the program's loosely typed values, with the error numbers and texts
// the rest of the program reports.
namespace Vb {

enum ErrorNumber {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errInvalidPropertyValue = 380,
    errKeyExists = 457,
};

// The longest text that one operation may build: 2^24 characters (32 MB). A result that
// would be longer is refused before it is built.
constexpr qint64 MaxResultLength = qint64(1) << 24;
// Throws 7 "Out of memory" when a result of this length would pass MaxResultLength.
void checkResultLength(qint64 length, const QString &source = QString());

// The standard description of a run-time error number ("Overflow" for 6...).
QString errorText(int number);
// Throws VbError with the number's standard description.
[[noreturn]] void raise(int number, const QString &source = QString());
[[noreturn]] void raise(int number, const QString &source, const QString &description);

// Numeric text: C locale first, then the user's locale; surrounding blanks allowed.
// Throws 13 "Type mismatch" when the text is not a number (an empty text, "inf" and "nan"
// included), 6 "Overflow" when it is beyond the range of a double.
double CDbl(const QString &text);
// Whether CDbl would accept the text.
bool isNumeric(const QString &text);
// Rounds halves to even and checks the range (6 "Overflow").
qint32 CLng(double value);
qint32 CLng(const QString &text);
qint16 CInt(double value);
qint16 CInt(const QString &text);
// "True"/"False" in any case, or a number (0 is false); else 13 "Type mismatch".
bool CBool(const QString &text);
// Reads the leading number of a text the lenient way: blanks, tabs and line feeds are
// skipped, an optional sign, digits with at most one ".", an optional exponent,
// "&H"/"&O" prefixes; stops at the first character that does not fit. Never fails:
// a text without a leading number gives 0, a number beyond a double's range (400 digits,
// "1e400") an infinity of its sign. Independent of the locale.
double Val(QStringView text);
double Val(const QString &text);
// The leading number of a text (Val) rounded to a whole number, halves to even, held
// within the 32-bit range: what a dialog's text box means as "the number of" it.
qint32 leadingWhole(QStringView text);
// A number written as its plain decimal text ("9.75", "4", "-1"), as Str/CStr would
// without the leading blank: whole numbers carry no decimals.
QString str(double value);
// "##,##0": thousands separators, no decimals.
QString formatThousands(double value);

} // namespace Vb
