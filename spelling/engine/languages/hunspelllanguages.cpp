/*
 * Builds the Hunspell language list and the quick list of chosen locales. installedList pairs the
 * rows of the locale table with the installed dictionaries. languageList prefers a stored
 * "HunLangList" over that installed list. parse splits either list back into entries. quickList
 * and saveQuickList read and write the user's chosen locales, and quickList falls back to every
 * entry it is given.
 */
#include "spelling/engine/languages/hunspelllanguages.h"

#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/settingnames.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/languages/localetable.h"

#include <QStringList>

namespace HunspellLanguages {

namespace {

// The section is defined first because the two keys below are derived from it during static
// initialisation, in this order within the file.
const SettingNames::Section kSpelling(QStringLiteral("Spelling"));
const QString kHunLangList = kSpelling.value(QStringLiteral("HunLangList"));
const QString kHunQuickList = kSpelling.value(QStringLiteral("HunQuickList"));

} // namespace

QString fallbackList()
{
    return QStringLiteral("en-gb|English (UK)|English (UK)");
}

QString installedList()
{
    QStringList entries;
    try {
        const QSet<QString> installed = HunspellEngine::installedLocales();
        for (const LocaleTable::Row &row : LocaleTable::read()) {
            const QString locale = row.locale->LCID();
            // Rows with no locale and rows whose dictionary is not installed are left out. The
            // lookup goes through localeKey, so a table locale "en-gb" finds a dictionary keyed
            // from "en_GB".
            if (locale.isEmpty() || !installed.contains(LocaleTable::localeKey(locale)))
                continue;
            QString language = row.englishName.trimmed();
            QString territory;
            const qsizetype open = language.indexOf(QLatin1Char('('));
            // Example: "English (United Kingdom)" has open at 8 and length 24, so the territory is
            // mid(9, 14), "United Kingdom", and the language is "English". A name starting with
            // "(" (open 0) is kept whole, with an empty territory.
            if (open > 0 && language.endsWith(QLatin1Char(')'))) {
                territory = language.mid(open + 1, language.size() - open - 2).trimmed();
                language = language.left(open).trimmed();
            }
            // The territory may be empty, but the entry still has three "|" fields, so parse
            // accepts it.
            entries << locale + QLatin1Char('|') + language + QLatin1Char('|') + territory;
        }
    } catch (const VbError &) {
        // Rows already collected are dropped; a table that cannot be read gives only the fallback.
        return fallbackList(); // no table: the languages are not known
    }
    return entries.isEmpty() ? fallbackList() : entries.join(QLatin1Char('#'));
}

QString languageList()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    // An existing key wins even when its value is empty; parse turns that into no entries.
    if (store.contains(app, kSpelling, kHunLangList))
        return store.get(app, kSpelling, kHunLangList);
    return installedList();
}

QStringList quickList(const QVector<Entry> &languages)
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    if (store.contains(app, kSpelling, kHunQuickList)) {
        const QString stored = store.get(app, kSpelling, kHunQuickList);
        // A stored empty value means the user chose nothing, so the result is an empty list rather
        // than one empty item.
        return stored.isEmpty() ? QStringList() : stored.split(QLatin1Char('|'));
    }
    QStringList locales;
    // With nothing stored, every given locale is offered, in the list's order.
    for (const Entry &language : languages)
        locales << language.locale;
    return locales;
}

void saveQuickList(const QStringList &locales)
{
    Settings::save(kSpelling, kHunQuickList, locales.join(QLatin1Char('|')));
}

QVector<Entry> parse(const QString &list, QString *bad)
{
    QVector<Entry> out;
    if (list.isEmpty())
        return out;
    // The text is split on "#" only. Each piece is split on "|" below, and fields after the third
    // are ignored.
    const QStringList entries = list.split(QLatin1Char('#'));
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        if (fields.size() < 3) {
            if (bad)
                *bad = entry.isEmpty() ? QStringLiteral("(empty)") : entry;
            // Reading stops at the first short entry, so whole entries after it are dropped too. A
            // trailing "#" leaves an empty entry, which *bad reports as "(empty)".
            break;
        }
        out.append({fields.at(0), fields.at(1), fields.at(2)});
    }
    return out;
}

} // namespace HunspellLanguages
