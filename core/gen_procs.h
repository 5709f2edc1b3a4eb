#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QTextStream;
struct VbError;

// The shared small procedures of both programs: message templates, the error reporter,
// text cutting, path pieces, character classes and a line reader.
namespace Gen_Procs {

// Fills "%0", "%1", ... in order with the values (at most ten placeholders).
QString fnMsg(const QString &text, const QStringList &values);
// The singular or plural text, its placeholders numbered from "%1".
QString fnMsgPlural(const QString &singular, const QString &plural, bool useSingular,
                    const QStringList &values);

// The text of the common error report (without showing it).
QString errorReportText(const QString &module, const QString &procedure,
                        const QString &description, int number);
// "Error from <title> vs 1.0.173"
QString errorReportCaption();
// Shows the common error report.
void reportError(const QString &module, const QString &procedure, const QString &description, int number);
void reportError(const QString &module, const QString &procedure, const VbError &error);
// Reports memory running out (std::bad_alloc) as error 7 "Out of memory".
void reportOutOfMemory(const QString &module, const QString &procedure);

void inc(double &value, double amount);
void inc(QString &value, const QString &amount);
void dec(double &value, double amount);
// The text cut before its first NUL; the argument is cut too.
QString CToBStr(QString &text);
// The path with a trailing "/" (an empty path gives "/").
QString sAppPath(const QString &path);
// Takes the trimmed field before the first separator off the line.
QString parse(QString &line, const QString &separator);
// The piece from start (from 1) with the given length, empty when start < 1.
QString fnMid(const QString &text, int start, int length);
// The first index of the value in the list, -1 when absent.
int indexOf(const QString &value, const QStringList &list);
// The last part of a path ("/" and "\" separate parts; one trailing separator is ignored).
QString fnLeaf(const QString &path);
// The extension of a file name, cut before blank, LF, CR, tab, '"', '*' or '|'.
QString fnExtension(const QString &name);
bool isAlpha(const QString &text);
bool isHex(const QString &text);
bool IsNumber(const QString &text);
// Reads trimmed lines until one is not empty or the stream ends.
QString fnReadLine(QTextStream &stream);
// Upper-cases the text in place and reads it as hexadecimal (6 "Overflow" beyond 2^31-1).
qint32 hexToLong(QString &text);
// A whole number from low to high, from the program's random generator.
int randomInt(int low, int high);
// The position (from 1) of the last occurrence of part, 0 when absent; an empty part gives
// the text's length. compareMode 0 exact, 1 without regard to case.
int lastIndexOf(const QString &text, const QString &part, int compareMode = 0);

// Starts the updater from the program folder with "/update", "/stats" and "/quiet" as the
// flags say, without waiting. An updater that cannot be started is reported ("Gen_Procs",
// "runCheckForUpdates"). An absent one is skipped in silence when reportMissing is false (the
// automatic start at shut-down), else the user is told in plain words that no update checker
// is installed. True when it was started.
bool runCheckForUpdates(bool updateFlag, bool statsFlag, bool quietFlag, bool reportMissing = false);
// A new font with the name, bold, italic and size of the given one.
QFont cloneFont(const QFont &font);

// The answer of every Help button and icon: "Help is not implemented yet", with the
// information icon and the program's title.
void showHelpNotImplemented();
extern const QString HelpNotImplementedText;

} // namespace Gen_Procs
