/*
 * Parses a settings string into a name-to-value table and a list of names in the order they were
 * first met. init clears both, cuts the text into items at the item separator and hands each item
 * to parse, which keeps only the first occurrence of a name. An error raised while parsing is
 * caught in init and shown in a message box whose text is the common error report with its last
 * line swapped for the location.
 */
#include "core/powerbuttons/settingsstrings/cparams.h"

#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vberror.h"

#include <exception>

namespace {
// Blanks (code 32) off both ends, nothing else.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only code 32 is removed, so tabs stay: "  a b " gives "a b".
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}
} // namespace

void CParams::init(const QString &sParams, const QString &sSep1, const QString &sSep2)
{
    // Cleared before the try, so empty input or a failed parse leaves an empty table rather than
    // the previous one.
    m_values.clear();
    m_names.clear();
    try {
        if (sParams.isEmpty())
            return;
        // An empty item separator makes the whole text one item. split keeps empty pieces, so
        // "A=1, , B=2" also stores the name "" with an empty value.
        const QStringList items = sSep1.isEmpty() ? QStringList{sParams} : sParams.split(sSep1);
        for (const QString &item : items)
            parse(item, sSep2);
    } catch (const VbError &e) {
        reportError(e.description, e.number, QStringLiteral("CParams::init"));
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()), 0, QStringLiteral("CParams::init"));
    }
}

void CParams::parse(const QString &item, const QString &sSep2)
{
    QString name;
    QString value;
    // With no name separator, each item is a name whose value is empty.
    const qsizetype p = sSep2.isEmpty() ? -1 : item.indexOf(sSep2);
    if (p >= 0) {
        name = trimBlanks(item.left(p));
        // Only the name is trimmed. "Text= >> " gives the name "Text" and the value " >> "; any
        // later "=" stays in the value.
        value = item.mid(p + 1);
    } else {
        name = trimBlanks(item);
    }
    // The first occurrence holds: "A=1, A=2" makes arg("A") "1" and lists A once.
    if (m_values.contains(name))
        return;
    m_values.insert(name, value);
    m_names.append(name);
}

QString CParams::arg(const QString &sParamName) const
{
    // A missing name and an empty value both give the empty text; contains tells them apart.
    return m_values.value(sParamName);
}

QString CParams::errorReportText(const QString &description, int number, const QString &location)
{
    const QString common = Gen_Procs::errorReportText(QString(), QString(), description, number);
    // Same head as the common report; only the place line differs.
    const qsizetype cut = common.lastIndexOf(QStringLiteral("\r\n in "));
    return common.left(cut) + QStringLiteral("\r\n\r\nin ") + location;
}

void CParams::reportError(const QString &description, int number, const QString &location)
{
    msgBox(errorReportText(description, number, location), Msg::Buttons::OK, Msg::Icon::Exclamation,
           Gen_Procs::errorReportCaption());
}
