#include "core/settings/settingnames.h"

#include <QHash>
#include <QSet>

namespace SettingNames {

namespace {

const QChar kSep = QLatin1Char('\\');

// Filled while the program starts (the readers' constants), read afterwards.
struct Table {
    // Lower-case path -> the program's spelling.
    QHash<QString, QString> sections;
    // Lower-case section path, "\", lower-case name -> the program's spelling of the name.
    QHash<QString, QString> values;
    // Lower-case paths of the sections whose values are letters.
    QSet<QString> letterSections;
    // The values declared with defaults, and where each is in that list (by the same key
    // as values).
    QVector<Default> defaults;
    QHash<QString, qsizetype> defaultAt;
    // The sections taken whole, in their program's spelling.
    QStringList wholeSections;
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

Section::Section(QString path, Values values, Transfer transfer) : m_path(std::move(path))
{
    Table &t = table();
    // The section and each section above it.
    for (qsizetype cut = m_path.indexOf(kSep); cut >= 0; cut = m_path.indexOf(kSep, cut + 1))
        t.sections.insert(m_path.left(cut).toLower(), m_path.left(cut));
    t.sections.insert(m_path.toLower(), m_path);
    if (values == Letters)
        t.letterSections.insert(m_path.toLower());
    if (transfer == Whole && !t.wholeSections.contains(m_path))
        t.wholeSections.append(m_path);
}

QString Section::value(const QString &name) const
{
    table().values.insert(m_path.toLower() + kSep + name.toLower(), name);
    return name;
}

QString Section::value(const QString &name, const QString &defaultText) const
{
    Table &t = table();
    const QString key = m_path.toLower() + kSep + name.toLower();
    t.values.insert(key, name);
    const Default declared {m_path, name, defaultText};
    const auto at = t.defaultAt.constFind(key);
    if (at != t.defaultAt.constEnd()) {
        t.defaults[*at] = declared;
    } else {
        t.defaultAt.insert(key, t.defaults.size());
        t.defaults.append(declared);
    }
    return name;
}

QString defaultText(const QString &section, const QString &name)
{
    const Table &t = table();
    const auto at = t.defaultAt.constFind(section.toLower() + kSep + name.toLower());
    return at != t.defaultAt.constEnd() ? t.defaults.at(*at).text : QString();
}

QVector<Default> defaults()
{
    return table().defaults;
}

bool isWhole(const QString &section)
{
    return table().wholeSections.contains(section);
}

QStringList wholeSections()
{
    return table().wholeSections;
}

QString section(const QString &path)
{
    return table().sections.value(path.toLower());
}

QString value(const QString &section, const QString &name)
{
    const Table &t = table();
    const QString key = section.toLower();
    if (t.letterSections.contains(key))
        return name.size() == 1 ? name.toLower() : QString();
    return t.values.value(key + kSep + name.toLower());
}

} // namespace SettingNames
