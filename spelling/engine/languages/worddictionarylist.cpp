/*
 * Asks the word processor for its languages and joins those with a spelling dictionary into the
 * "#"/"|" dictionary list, starting with the default entry. A caller-supplied callback can stop
 * the walk before any language.
 */
#include "spelling/engine/languages/worddictionarylist.h"

namespace WordDictionaryList {

QString defaultList()
{
    return QStringLiteral("|<Default>|-1");
}

QString defaultEntry()
{
    return QStringLiteral("MS Word Default|<Default>|-1");
}

std::optional<QString> read(WordAutomation::Application &word, const std::function<bool()> &goOn)
{
    // The default entry always comes first, so a list read from the word processor is never
    // without it.
    QString list = defaultEntry();
    const QVector<qint32> ids = word.languageIds();
    for (const qint32 id : ids) {
        if (!goOn())
            return std::nullopt;
        const WordAutomation::Language language = word.language(id);
        // Languages without a spelling dictionary are left out.
        if (language.hasSpellingDictionary)
            list += QLatin1Char('#') + language.name + QLatin1Char('|') + language.nameLocal + QLatin1Char('|')
                    + QString::number(id);
    }
    return list;
}

} // namespace WordDictionaryList
