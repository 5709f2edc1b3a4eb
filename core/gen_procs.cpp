/*
 * Holds the shared helpers: filling message placeholders, building the error report from AppInfo's
 * title and version and showing it through msgBox, small string and path parsing, number checks,
 * reading hex that raises Vb errors, and starting the updater through ProcessLauncher. parse is
 * the common tool: fnLeaf and fnExtension call it until the text is used up and keep the last
 * field.
 */
#include "core/gen_procs.h"

#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/vb/vbrandom.h"

#include <QDir>
#include <QFont>

#include <QTextStream>
#include <cmath>

namespace Gen_Procs {

QString fnMsg(const QString &text, const QStringList &values)
{
    QString out = text;
    // Each %i is replaced wherever it stands, so one value may fill several places: "%0 of %0"
    // with {"a"} gives "a of a".
    for (int i = 0; i < values.size(); ++i)
        out.replace(QLatin1Char('%') + QString::number(i), values.at(i));
    return out;
}

QString fnMsgPlural(const QString &singular, const QString &plural, bool useSingular,
                    const QStringList &values)
{
    QString out = useSingular ? singular : plural;
    for (int k = 0; k < values.size(); ++k)
        out.replace(QLatin1Char('%') + QString::number(k + 1), values.at(k));
    return out;
}

QString errorReportText(const QString &module, const QString &procedure, const QString &description, int number)
{
    // The report uses CR LF line breaks, with a blank line before Details.
    return QStringLiteral("Sorry, ") + AppInfo::title() + QStringLiteral(" has encountered an error.\r\n\r\nDetails:\r\n")
        + description + QStringLiteral(" (error ") + QString::number(number) + QStringLiteral(")\r\n in ")
        + module + QStringLiteral("::") + procedure;
}

QString errorReportCaption()
{
    return QStringLiteral("Error from ") + AppInfo::title() + QStringLiteral(" vs ") + AppInfo::versionText();
}

void reportError(const QString &module, const QString &procedure, const QString &description, int number)
{
    msgBox(errorReportText(module, procedure, description, number), Msg::Buttons::OK,
           Msg::Icon::Exclamation, errorReportCaption());
}

void reportError(const QString &module, const QString &procedure, const VbError &error)
{
    reportError(module, procedure, error.description, error.number);
}

void reportOutOfMemory(const QString &module, const QString &procedure)
{
    // The description is Vb::errorText of errOutOfMemory, so the report shows that error's own
    // text and number.
    reportError(module, procedure, Vb::errorText(Vb::errOutOfMemory), Vb::errOutOfMemory);
}

void inc(double &value, double amount) { value += amount; }
void inc(QString &value, const QString &amount) { value += amount; }
void dec(double &value, double amount) { value -= amount; }

QString CToBStr(QString &text)
{
    // Only the first NUL counts; everything from it on is cut from the argument as well as from
    // the result.
    const qsizetype p = text.indexOf(QChar(0));
    if (p >= 0)
        text.truncate(p);
    return text;
}

QString sAppPath(const QString &path)
{
    // Only "/" is checked: a path ending in "\" gets "/" added.
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

static QString trimBlanks(const QString &s)
{
    // Only spaces are trimmed, not tabs or other whitespace.
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

QString parse(QString &line, const QString &separator)
{
    // An empty separator counts as not found, so the whole line becomes the field.
    const qsizetype p = separator.isEmpty() ? -1 : line.indexOf(separator);
    QString field;
    if (p >= 0) {
        field = trimBlanks(line.left(p));
        // The line keeps what follows the separator, untrimmed: a line "a , b" with "," gives "a"
        // and leaves " b".
        line = line.mid(p + 1);
    } else {
        field = trimBlanks(line);
        line.clear();
    }
    return field;
}

QString fnMid(const QString &text, int start, int length)
{
    // start counts from 1: "abcd" from 2 with length 2 gives "bc".
    if (start < 1)
        return QString();
    return text.mid(start - 1, length);
}

int indexOf(const QString &value, const QStringList &list)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) == value)
            return i;
    }
    return -1;
}

QString fnLeaf(const QString &path)
{
    QString p = path;
    // Backslashes become slashes so both kinds separate parts.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString field;
    // Each pass takes off one field and the last one wins: "C:\dir\file.txt" gives "file.txt", and
    // "a/b/" gives "b".
    while (!p.isEmpty())
        field = parse(p, QStringLiteral("/"));
    return field;
}

QString fnExtension(const QString &name)
{
    // A name with no dot has no extension; otherwise the field after the last dot is taken, so
    // "a.tar.gz" gives "gz".
    if (!name.contains(QLatin1Char('.')))
        return QString();
    QString p = name;
    QString field;
    while (!p.isEmpty())
        field = parse(p, QStringLiteral("."));
    static const QString stops = QStringLiteral(" \n\r\t\"*|");
    // The extension ends at the first stop character: "file.txt *" gives "txt".
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (stops.contains(field.at(i)))
            return field.left(i);
    }
    return field;
}

bool isAlpha(const QString &text)
{
    // Only the first character is checked, so "a1" counts as alpha.
    return !text.isEmpty() && text.at(0).isLetter();
}

bool isHex(const QString &text)
{
    // An empty text passes the loop and counts as hex.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!ok)
            return false;
    }
    return true;
}

bool IsNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    // A text over 32767 characters is reported as an overflow error and counts as no number.
    if (text.size() > 32767) {
        reportError(QStringLiteral("Gen_Procs"), QStringLiteral("IsNumber"), Vb::errorText(Vb::errOverflow), Vb::errOverflow);
        return false;
    }
    // Only ASCII digits count; signs, points and blanks make it false.
    for (QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

QString fnReadLine(QTextStream &stream)
{
    QString line;
    // Blank lines are skipped; at the end of the stream the result is empty.
    while (!stream.atEnd()) {
        line = trimBlanks(stream.readLine());
        if (!line.isEmpty())
            break;
    }
    return line;
}

qint32 hexToLong(QString &text)
{
    // The argument itself stays upper-cased.
    text = text.toUpper();
    qint64 value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const int d = (u >= '0' && u <= '9') ? u - '0' : (u >= 'A' && u <= 'F') ? u - 'A' + 10 : -1;
        // Any character that is not a hex digit raises a type mismatch; an empty text gives 0.
        if (d < 0)
            Vb::raise(Vb::errTypeMismatch);
        value = value * 16 + d;
        // Checked after each digit: "7FFFFFFF" gives 2147483647, and "80000000" raises overflow.
        if (value > 2147483647LL)
            Vb::raise(Vb::errOverflow);
    }
    return qint32(value);
}

int randomInt(int low, int high)
{
    // For a rnd() in [0,1) this scales to [low, high+1) and floors: low 1, high 6, rnd 0.5 gives
    // floor(4.0) = 4.
    return int(std::floor(VbRandom::rnd() * (double(high) - low + 1) + low));
}

int lastIndexOf(const QString &text, const QString &part, int compareMode)
{
    // An empty part gives the text's length, not 0.
    if (part.isEmpty())
        return int(text.size());
    const Qt::CaseSensitivity cs = compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Overlapping occurrences count, so the last start found from the end is the answer.
    const qsizetype p = text.lastIndexOf(part, -1, cs);
    // Qt's index from 0 becomes a position from 1, and -1 for not found becomes 0.
    return int(p + 1);
}

bool runCheckForUpdates(bool updateFlag, bool statsFlag, bool quietFlag, bool reportMissing)
{
    QStringList arguments;
    if (updateFlag)
        arguments << QStringLiteral("/update");
    if (statsFlag)
        arguments << QStringLiteral("/stats");
    if (quietFlag)
        arguments << QStringLiteral("/quiet");
    // The flags are passed in the order update, stats, quiet.
    switch (ProcessLauncher::current().start(Programs::updater(), arguments)) {
    case ProcessLauncher::Result::Started:
        return true;
    case ProcessLauncher::Result::Missing:
        // This build comes without an updater: said in plain words, as no error happened.
        if (reportMissing)
            msgBox(fnMsg(QStringLiteral("%0 cannot check for updates: no update checker is installed.\r\n\r\n"
                                        "The update checker would be the program %1."),
                         {AppInfo::title(), QDir::toNativeSeparators(ProcessLauncher::programPath(Programs::updater()))}),
                   Msg::Buttons::OK, Msg::Icon::Information);
        return false;
    case ProcessLauncher::Result::Failed:
        // A failed start falls through to the report below as an invalid-call error.
        break;
    }
    reportError(QStringLiteral("Gen_Procs"), QStringLiteral("runCheckForUpdates"),
                Vb::errorText(Vb::errInvalidCall), Vb::errInvalidCall);
    return false;
}

QFont cloneFont(const QFont &font)
{
    // Only family, bold, italic and size are carried over; other attributes stay at QFont's
    // defaults.
    QFont copy;
    copy.setFamily(font.family());
    copy.setBold(font.bold());
    copy.setItalic(font.italic());
    // A point size comes first; the pixel size is used only when no point size is set, and with
    // neither the default size stays.
    if (font.pointSizeF() > 0)
        copy.setPointSizeF(font.pointSizeF());
    else if (font.pixelSize() > 0)
        copy.setPixelSize(font.pixelSize()); // a font sized in pixels keeps that size
    return copy;
}

const QString HelpNotImplementedText = QStringLiteral("Help is not implemented yet");

void showHelpNotImplemented()
{
    // Shown with only an OK button and the information icon.
    msgBox(HelpNotImplementedText, Msg::Buttons::OK, Msg::Icon::Information);
}

} // namespace Gen_Procs
