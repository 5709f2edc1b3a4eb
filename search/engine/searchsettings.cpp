#include "search/engine/searchsettings.h"

#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"

const QString SearchSettings::Section = QStringLiteral("Search");
const QString SearchSettings::SearchHistory = QStringLiteral("Search\\SearchMRU");
const QString SearchSettings::ReplaceHistory = QStringLiteral("Search\\ReplaceMRU");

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
    if (c < u'a' || c >= u'a' + SearchSettings::HistoryLength)
        return -1;
    return int(c - u'a');
}

} // namespace

SearchSettings SearchSettings::load(const QString &window)
{
    using namespace RememberedValues;
    SearchSettings s;
    s.wholeWords = number(window, Section, QStringLiteral("WholeWords"), 0, 0, 1);
    s.matchCase = number(window, Section, QStringLiteral("MatchCase"), 0, 0, 1);
    s.smartReplace = number(window, Section, QStringLiteral("SmartReplace"), 1, 0, 1);
    s.allowSpecial = number(window, Section, QStringLiteral("AllowSpecial"), 0, 0, 1);
    const QString direction = text(Section, QStringLiteral("Direction"), QStringLiteral("Up"));
    if (direction == QLatin1String("Up"))
        s.direction = Direction::Up;
    else if (direction == QLatin1String("Down"))
        s.direction = Direction::Down;
    else if (direction == QLatin1String("Start"))
        s.direction = Direction::FromStart;
    else
        s.direction = Direction::None;
    s.more = text(Section, QStringLiteral("More"), QStringLiteral("False")) != QLatin1String("False");
    s.anchor = number(window, Section, QStringLiteral("Anchor"), 4, -1, 4);
    s.decimalSep = text(Section, QStringLiteral("DecimalSep"), QStringLiteral("."));
    s.groupingSep = text(Section, QStringLiteral("GroupingSep"), QStringLiteral(","));
    s.tab = number(window, Section, QStringLiteral("Tab"), 1, 1, 3) - 1;
    return s;
}

void SearchSettings::save() const
{
    Settings::save(Section, QStringLiteral("WholeWords"), flag(wholeWords));
    Settings::save(Section, QStringLiteral("MatchCase"), flag(matchCase));
    Settings::save(Section, QStringLiteral("SmartReplace"), flag(smartReplace));
    Settings::save(Section, QStringLiteral("AllowSpecial"), flag(allowSpecial));
    QString dir = QStringLiteral("Start");
    if (direction == Direction::Up)
        dir = QStringLiteral("Up");
    else if (direction == Direction::Down)
        dir = QStringLiteral("Down");
    Settings::save(Section, QStringLiteral("Direction"), dir);
    Settings::save(Section, QStringLiteral("More"), more ? QStringLiteral("True") : QStringLiteral("False"));
    Settings::save(Section, QStringLiteral("Tab"), QString::number(tab + 1));
    Settings::save(Section, QStringLiteral("Anchor"), QString::number(anchor));
    Settings::save(Section, QStringLiteral("GroupingSep"), groupingSep);
    Settings::save(Section, QStringLiteral("DecimalSep"), decimalSep);
}

QStringList SearchSettings::loadHistory(const QString &section)
{
    const auto values = SettingsStore::instance().values(Settings::appName(), section);
    const int count = qMin(int(values.size()), HistoryLength);
    QStringList entries(count, QStringLiteral("-"));
    for (const auto &[name, value] : values) {
        const int index = letterIndex(name);
        if (index >= 0 && index < count)
            entries[index] = value;
    }
    return entries;
}

void SearchSettings::saveHistory(const QString &section, const QStringList &entries)
{
    const int count = qMin(int(entries.size()), HistoryLength);
    for (int i = 0; i < count; ++i)
        Settings::save(section, QString(QChar(u'a' + i)), entries.at(i));
}
