/*
 * Reads and writes the search dialog's remembered values in the "Search" section, and its two
 * history lists. load takes each value through RememberedValues with a default and, for numbers, a
 * range. save writes them back as strings in the forms load expects: flags as numbers, the
 * direction as a word and the tab counted from 1. loadHistory builds a list from values named by
 * letters, and saveHistory hands a list to the store's list writer.
 */
#include "search/engine/searchsettings.h"

#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"

namespace {

const SettingNames::Section kSearch(QStringLiteral("Search"));
const QString kWholeWords = kSearch.value(QStringLiteral("WholeWords"));
const QString kMatchCase = kSearch.value(QStringLiteral("MatchCase"));
const QString kSmartReplace = kSearch.value(QStringLiteral("SmartReplace"));
const QString kAllowSpecial = kSearch.value(QStringLiteral("AllowSpecial"));
const QString kDirection = kSearch.value(QStringLiteral("Direction"));
const QString kMore = kSearch.value(QStringLiteral("More"));
const QString kTab = kSearch.value(QStringLiteral("Tab"));
const QString kAnchor = kSearch.value(QStringLiteral("Anchor"));
const QString kGroupingSep = kSearch.value(QStringLiteral("GroupingSep"));
const QString kDecimalSep = kSearch.value(QStringLiteral("DecimalSep"));
const SettingNames::Section kSearchHistory(QStringLiteral("Search\\SearchMRU"), SettingNames::Section::Letters);
const SettingNames::Section kReplaceHistory(QStringLiteral("Search\\ReplaceMRU"), SettingNames::Section::Letters);

} // namespace

const QString SearchSettings::Section = kSearch;
const QString SearchSettings::SearchHistory = kSearchHistory;
const QString SearchSettings::ReplaceHistory = kReplaceHistory;

namespace {

QString flag(qint32 value)
{
    return QString::number(value);
}

// The index of a history value's name: its letter less "a", or -1 for a name that is no
// single letter of the list.
int letterIndex(const QString &name)
{
    if (name.size() != 1)
        return -1;
    const char16_t c = name.at(0).toLower().unicode();
    // Only the first HistoryLength letters count: with 20, "a" to "t", so "u" or "aa" give -1.
    // Upper case maps through toLower, so "B" gives 1.
    if (c < u'a' || c >= u'a' + SearchSettings::HistoryLength)
        return -1;
    return int(c - u'a');
}

} // namespace

SearchSettings SearchSettings::load(const QString &window)
{
    using namespace RememberedValues;
    SearchSettings s;
    // After the key come the default, the lowest and the highest value; wholeWords defaults to 0
    // within 0 to 1.
    s.wholeWords = number(window, Section, kWholeWords, 0, 0, 1);
    s.matchCase = number(window, Section, kMatchCase, 0, 0, 1);
    s.smartReplace = number(window, Section, kSmartReplace, 1, 0, 1);
    s.allowSpecial = number(window, Section, kAllowSpecial, 0, 0, 1);
    // The direction is kept as a word, and any word but these three leaves no option chosen.
    const QString direction = text(Section, kDirection, QStringLiteral("Up"));
    if (direction == QLatin1String("Up"))
        s.direction = Direction::Up;
    else if (direction == QLatin1String("Down"))
        s.direction = Direction::Down;
    else if (direction == QLatin1String("Start"))
        s.direction = Direction::FromStart;
    else
        s.direction = Direction::None;
    // Any text but exactly "False" counts as expanded, so "True" and "false" both give true.
    s.more = text(Section, kMore, QStringLiteral("False")) != QLatin1String("False");
    s.anchor = number(window, Section, kAnchor, 4, -1, 4);
    s.decimalSep = text(Section, kDecimalSep, QStringLiteral("."));
    s.groupingSep = text(Section, kGroupingSep, QStringLiteral(","));
    // The tab is stored as 1 to 3 and held as 0 to 2, so a stored 2 gives tab 1 (wildcard).
    s.tab = number(window, Section, kTab, 1, 1, 3) - 1;
    return s;
}

void SearchSettings::save() const
{
    Settings::save(Section, kWholeWords, flag(wholeWords));
    Settings::save(Section, kMatchCase, flag(matchCase));
    Settings::save(Section, kSmartReplace, flag(smartReplace));
    Settings::save(Section, kAllowSpecial, flag(allowSpecial));
    // None and FromStart are both saved as "Start", so a None that was loaded comes back as
    // FromStart the next time.
    QString dir = QStringLiteral("Start");
    if (direction == Direction::Up)
        dir = QStringLiteral("Up");
    else if (direction == Direction::Down)
        dir = QStringLiteral("Down");
    Settings::save(Section, kDirection, dir);
    Settings::save(Section, kMore, more ? QStringLiteral("True") : QStringLiteral("False"));
    // Back to the stored 1 to 3 that load subtracts 1 from.
    Settings::save(Section, kTab, QString::number(tab + 1));
    Settings::save(Section, kAnchor, QString::number(anchor));
    Settings::save(Section, kGroupingSep, groupingSep);
    Settings::save(Section, kDecimalSep, decimalSep);
}

QStringList SearchSettings::loadHistory(const QString &section)
{
    const auto values = SettingsStore::instance().values(Settings::appName(), section);
    // The list is as long as the number of stored values, capped at 20. For example, three values
    // named a, b and z give a's value, b's value and "-", because z is no letter of the list.
    const int count = qMin(int(values.size()), HistoryLength);
    QStringList entries(count, QStringLiteral("-"));
    for (const auto &[name, value] : values) {
        const int index = letterIndex(name);
        // A letter at or past count is dropped even if it is a letter of the list. For example,
        // values a and c alone give count 2, so c (index 2) is left out and index 1 keeps "-".
        if (index >= 0 && index < count)
            entries[index] = value;
    }
    return entries;
}

void SearchSettings::saveHistory(const QString &section, const QStringList &entries)
{
    SettingsStore::instance().saveList(Settings::appName(), section, entries, HistoryLength);
}
