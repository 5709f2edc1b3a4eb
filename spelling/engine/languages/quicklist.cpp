/*
 * Builds the lines of the pre-check quick list for the active provider from the "Spelling"
 * settings. fillWord keys the stored dictionary list by identifier text and walks the stored quick
 * list. fillHunspell keys the Hunspell languages by locale and takes each chosen locale's
 * identifier from the locale table. fill catches any failure, reports it and keeps the lines built
 * so far. The line of the stored language is selected, else the first line.
 */
#include "spelling/engine/languages/quicklist.h"

#include "spelling/engine/languages/hunspelllanguages.h"
#include "spelling/engine/languages/localetable.h"

#include "core/gen_procs.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/settingnames.h"
#include "spelling/engine/keyedcollection.h"
#include "spelling/engine/languages/spelllanguagefactory.h"

#include <QHash>

#include <new>

namespace QuickList {

namespace {

const SettingNames::Section kSpelling(QStringLiteral("Spelling"));
const QString kDictionaryList = kSpelling.value(QStringLiteral("DictionaryList"));
const QString kQuickList = kSpelling.value(QStringLiteral("QuickList"));
const QString kLangID = kSpelling.value(QStringLiteral("LangID"));
const QString kHunLocale = kSpelling.value(QStringLiteral("HunLocale"));

QString setting(const QString &key, const char *defaultValue)
{
    // The default is used only when the key is absent from the settings.
    return Settings::get(kSpelling, key, QLatin1String(defaultValue));
}

// The three "|" fields of a language entry (9 "Subscript out of range" when it has fewer).
QStringList fieldsOf(const QString &entry)
{
    const QStringList fields = entry.split(QLatin1Char('|'));
    // Any entry with fewer than three fields aborts the whole fill through fill's catch.
    if (fields.size() < 3)
        Vb::raise(Vb::errSubscript, QStringLiteral("dlgDicQuickList"));
    return fields;
}

void fillWord(Lines &out)
{
    // The default list is one entry with an empty English name, "<Default>" and -1, so an unset
    // quick list of "-1" still finds it.
    const QString dictionaryList = setting(kDictionaryList, "|<Default>|-1");
    const QString quickList = setting(kQuickList, "-1");
    const qint32 stored = Vb::CLng(setting(kLangID, "-1"));

    KeyedCollection<CSpellLanguagePtr> languages;
    for (const QString &entry : dictionaryList.split(QLatin1Char('#'))) {
        const QStringList f = fieldsOf(entry);
        const qint32 id = Vb::CLng(f.at(2));
        // The key is the identifier as QString::number writes it, so a quick-list item "033" would
        // not find a language with identifier 33.
        languages.Add(modFactory::NewSpellLanguage(modFactory::WordLanguage, f.at(0), f.at(1), id, QString()),
                      QString::number(id));
    }
    for (const QString &item : quickList.split(QLatin1Char('|'))) {
        // Empty items, such as a lone "" or the one after a trailing "|", and items missing from
        // the list are skipped.
        if (item.isEmpty() || !languages.Exists(item))
            continue;
        const CSpellLanguagePtr language = languages.Item(item);
        const qint32 id = Vb::CLng(item);
        out.lines.append({language->LangLocal() + QStringLiteral(" - ") + language->Description(), id, QString()});
        if (id == stored)
            out.selected = int(out.lines.size()) - 1;
    }
}

// The language identifier of each locale of "Locales.txt", under its localeKey.
QHash<QString, qint32> langIdsOfLocales()
{
    QHash<QString, qint32> ids;
    for (const LocaleTable::Row &row : LocaleTable::read()) {
        const QString key = LocaleTable::localeKey(row.locale->LCID());
        // Only the first row of each normalised locale is kept, so "en-gb" and "en_GB" rows share
        // the first one's identifier.
        if (!ids.contains(key))
            ids.insert(key, row.locale->LangID());
    }
    return ids;
}

void fillHunspell(Lines &out)
{
    // The same languages as the Hunspell language list shows (the stored list, or the
    // installed dictionaries when none is stored), those the user chose.
    const QString languageList = HunspellLanguages::languageList();
    const QString storedLocale = setting(kHunLocale, "en-gb");

    KeyedCollection<CSpellLanguagePtr> languages;
    QVector<HunspellLanguages::Entry> entries;
    for (const QString &entry : languageList.split(QLatin1Char('#'))) {
        const QStringList f = fieldsOf(entry);
        // Languages are keyed by the raw locale text. The factory's running ID is not used here;
        // each line's data comes from the table.
        languages.Add(modFactory::NewSpellLanguage(modFactory::HunspellLanguage, f.at(1), f.at(2), 0, f.at(0)),
                      f.at(0));
        entries.append({f.at(0), f.at(1), f.at(2)});
    }
    const QStringList quickList = HunspellLanguages::quickList(entries);
    // A line carries the language identifier of its locale, which the check takes back to
    // the locale; a language "Locales.txt" has no identifier for cannot be offered.
    const QHash<QString, qint32> ids = quickList.isEmpty() ? QHash<QString, qint32>() : langIdsOfLocales();
    for (const QString &item : quickList) {
        if (item.isEmpty() || !languages.Exists(item))
            continue;
        const CSpellLanguagePtr language = languages.Item(item);
        const auto id = ids.constFind(LocaleTable::localeKey(language->Locale()));
        if (id == ids.constEnd())
            continue;
        out.lines.append({language->LangLocal() + QStringLiteral(" - ") + language->Description(), id.value(),
                          language->Locale()});
        // The stored locale is compared exactly, so a stored "en_GB" does not select the line of
        // "en-gb".
        if (language->Locale() == storedLocale)
            out.selected = int(out.lines.size()) - 1;
    }
}

} // namespace

Lines fill(qint32 provider)
{
    Lines out;
    try {
        // Providers 2 and 3, and any other number, give no lines.
        if (provider == 0)
            fillWord(out);
        else if (provider == 1)
            fillHunspell(out);
        if (out.selected < 0 && !out.lines.isEmpty())
            out.selected = 0;
    } catch (const VbError &e) {
        // The error's own description and number are passed to the report.
        Gen_Procs::reportError(QStringLiteral("dlgDicQuickList"), QStringLiteral("FillSpelling"), e.description, e.number);
    } catch (const std::bad_alloc &) {
        // An allocation failure is reported as error 7 with its standard text.
        Gen_Procs::reportError(QStringLiteral("dlgDicQuickList"), QStringLiteral("FillSpelling"), Vb::errorText(7), 7);
    }
    // After a failure the lines read so far stay, the first of them selected.
    if (out.selected < 0 && !out.lines.isEmpty())
        out.selected = 0;
    return out;
}

QString providerName(qint32 provider)
{
    switch (provider) {
    case 0:
        return QStringLiteral("Microsoft Word");
    case 1:
        return QStringLiteral("Hunspell");
    case 2:
        return QStringLiteral("After the Deadline");
    case 3:
        return QStringLiteral("Ginger");
    default:
        return QString();
    }
}

} // namespace QuickList
