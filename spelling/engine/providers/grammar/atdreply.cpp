/*
 * Reads the grammar service's XML reply into Error records appended to the caller's vector, in
 * document order. Each "error" element gives one record. A "message" element is reported and ends
 * reading with false. Other elements are reported and skipped. typeCode maps a record's type text
 * to an error-type code.
 */
#include "spelling/engine/providers/grammar/atdreply.h"

#include "core/gen_procs.h"
#include "spelling/engine/spellingerrors.h"

#include <QDomDocument>
#include <QDomElement>

namespace AtdReply {

qint32 typeCode(const QString &type)
{
    if (type == QLatin1String("spelling"))
        return SpellErrorType::Spelling;
    if (type == QLatin1String("capitalisation"))
        return SpellErrorType::Capitalisation;
    if (type == QLatin1String("grammar"))
        return SpellErrorType::Grammar;
    if (type == QLatin1String("suggestion"))
        return SpellErrorType::Style;
    // Any type text not listed, including different letter case, maps to Unknown.
    return SpellErrorType::Unknown;
}

bool parse(const QByteArray &body, QVector<Error> &errors)
{
    QDomDocument document;
    // Unparsable bytes give true with no errors and no report.
    if (!document.setContent(body))
        return true;
    const QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("message")) {
            Gen_Procs::reportError(QStringLiteral("CSpelling"), QStringLiteral("Spell"), child.text(), 5005);
            // Records appended before the message stay in the vector.
            return false;
        }
        if (name != QLatin1String("error")) {
            Gen_Procs::reportError(QStringLiteral("CSpelling"), QStringLiteral("Spell"),
                                   QStringLiteral("Unexpected node result '") + name, 5006);
            continue;
        }
        Error error;
        // A missing child element gives an empty string.
        error.string = child.firstChildElement(QStringLiteral("string")).text();
        error.type = child.firstChildElement(QStringLiteral("type")).text();
        error.description = child.firstChildElement(QStringLiteral("description")).text();
        error.precontext = child.firstChildElement(QStringLiteral("precontext")).text();
        const QDomElement suggestions = child.firstChildElement(QStringLiteral("suggestions"));
        // Only "option" children of the first "suggestions" element are collected.
        for (QDomElement option = suggestions.firstChildElement(QStringLiteral("option")); !option.isNull();
             option = option.nextSiblingElement(QStringLiteral("option")))
            error.options << option.text();
        // The vector is appended to, never cleared, so earlier contents stay.
        errors << error;
    }
    return true;
}

} // namespace AtdReply
