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
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

Section::Section(QString path, Values values) : m_path(std::move(path))
{
    Table &t = table();
    // The section and each section above it.
    for (qsizetype cut = m_path.indexOf(kSep); cut >= 0; cut = m_path.indexOf(kSep, cut + 1))
        t.sections.insert(m_path.left(cut).toLower(), m_path.left(cut));
    t.sections.insert(m_path.toLower(), m_path);
    if (values == Letters)
        t.letterSections.insert(m_path.toLower());
}

QString Section::value(const QString &name) const
{
    table().values.insert(m_path.toLower() + kSep + name.toLower(), name);
    return name;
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
