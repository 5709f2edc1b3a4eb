#include "core/platform/settings/settingsstore.h"

#include "core/platform/apppaths.h"
#include "core/platform/appinfo.h"
#include "core/platform/vb/vbconvert.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {

QString groupPath(const QString &section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

// QSettings reads an unquoted "a, b" back as a list: join it again.
QString asText(const QVariant &v)
{
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool isNumber(const QString &s, qlonglong *n)
{
    bool ok = false;
    *n = s.toLongLong(&ok);
    return ok && !s.isEmpty() && s.at(0).isDigit();
}

} // namespace

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

QString SettingsStore::fileName(const QString &app) const
{
    return AppPaths::configDir() + QLatin1Char('/') + app + QStringLiteral(".ini");
}

QSettings &SettingsStore::settings(const QString &app) const
{
    auto it = m_files.find(app);
    if (it == m_files.end()) {
        auto s = std::make_unique<QSettings>(fileName(app), QSettings::IniFormat);
        it = m_files.emplace(app, std::move(s)).first;
    }
    return *it->second;
}

QString SettingsStore::get(const QString &app, const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    QSettings &s = settings(app);
    const QString path = groupPath(section) + QLatin1Char('/') + key;
    if (!s.contains(path))
        return defaultValue;
    return asText(s.value(path));
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return settings(app).contains(groupPath(section) + QLatin1Char('/') + key);
}

bool SettingsStore::holdsText(const QString &app, const QString &section, const QString &key) const
{
    QSettings &s = settings(app);
    const QString path = groupPath(section) + QLatin1Char('/') + key;
    if (!s.contains(path))
        return true;
    const QVariant v = s.value(path);
    return v.userType() == QMetaType::QStringList || (v.isValid() && v.canConvert<QString>());
}

void SettingsStore::save(const QString &app, const QString &section, const QString &key, const QString &value)
{
    settings(app).setValue(groupPath(section) + QLatin1Char('/') + key, value);
}

void SettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    QSettings &s = settings(app);
    if (key.isEmpty())
        s.remove(groupPath(section));
    else
        s.remove(groupPath(section) + QLatin1Char('/') + key);
}

void SettingsStore::sortSections(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        qlonglong na = 0, nb = 0;
        const bool an = isNumber(a, &na), bn = isNumber(b, &nb);
        if (an && bn)
            return na < nb;
        if (an != bn)
            return an;
        return a < b;
    });
}

QStringList SettingsStore::childSections(const QString &app, const QString &section) const
{
    QSettings &s = settings(app);
    s.beginGroup(groupPath(section));
    QStringList groups = s.childGroups();
    s.endGroup();
    sortSections(groups);
    return groups;
}

QVector<SettingsStore::Entry> SettingsStore::allValues(const QString &app) const
{
    QSettings &s = settings(app);
    const QStringList keys = s.allKeys();
    QVector<Entry> out;
    out.reserve(keys.size());
    for (const QString &key : keys) {
        const qsizetype cut = key.lastIndexOf(QLatin1Char('/'));
        QString section = cut < 0 ? QString() : key.left(cut);
        section.replace(QLatin1Char('/'), QLatin1Char('\\'));
        out.append(Entry {section, key.mid(cut + 1), asText(s.value(key))});
    }
    return out;
}

QString SettingsStore::applicationName(const QString &name) const
{
    if (m_files.count(name) || QFileInfo::exists(fileName(name)))
        return name;
    for (const QString &app : applications()) {
        if (app.compare(name, Qt::CaseInsensitive) == 0)
            return app;
    }
    return name;
}

QVector<QPair<QString, QString>> SettingsStore::values(const QString &app, const QString &section) const
{
    QSettings &s = settings(app);
    s.beginGroup(groupPath(section));
    QVector<QPair<QString, QString>> out;
    const QStringList keys = s.childKeys();
    for (const QString &k : keys)
        out.append({k, asText(s.value(k))});
    s.endGroup();
    return out;
}

bool SettingsStore::sectionExists(const QString &app, const QString &section) const
{
    QSettings &s = settings(app);
    const QString g = groupPath(section);
    const int cut = int(g.lastIndexOf(QLatin1Char('/')));
    const QString parent = cut < 0 ? QString() : g.left(cut);
    const QString leaf = cut < 0 ? g : g.mid(cut + 1);
    if (!parent.isEmpty())
        s.beginGroup(parent);
    const bool found = s.childGroups().contains(leaf);
    if (!parent.isEmpty())
        s.endGroup();
    return found;
}

bool SettingsStore::hasValues(const QString &app) const
{
    return !settings(app).allKeys().isEmpty();
}

QStringList SettingsStore::applications() const
{
    QStringList apps;
    const QFileInfoList files = QDir(AppPaths::configDir()).entryInfoList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QFileInfo &file : files)
        apps.append(file.completeBaseName());
    for (const auto &f : m_files) {
        if (!apps.contains(f.first) && !f.second->allKeys().isEmpty())
            apps.append(f.first);
    }
    apps.sort(Qt::CaseInsensitive);
    return apps;
}

bool SettingsStore::sync(const QString &app)
{
    // QSettings keeps its first error for good, also one of its own deferred writes: an object
    // that failed before is replaced, so that the status tells of this write. The new object
    // is made while the old one lives, so both share Qt's copy of the file in memory, which
    // keeps the changes not yet written (a file that does not exist yet would lose them).
    auto it = m_files.find(app);
    if (it != m_files.end() && it->second->status() == QSettings::AccessError) {
        auto fresh = std::make_unique<QSettings>(fileName(app), QSettings::IniFormat);
        std::swap(it->second, fresh);
    }
    QSettings &s = settings(app);
    s.sync();
    return s.status() != QSettings::AccessError;
}

void SettingsStore::syncAll()
{
    for (auto &f : m_files)
        f.second->sync();
}

void SettingsStore::reload()
{
    syncAll();
    m_files.clear();
}

namespace Settings {

QString appName()
{
    return AppInfo::exeName();
}

QString statsAppName()
{
    return AppInfo::exeName() + QStringLiteral("-Stats");
}

QString get(const QString &section, const QString &key, const QString &defaultValue)
{
    return SettingsStore::instance().get(appName(), section, key, defaultValue);
}

void save(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::instance().save(appName(), section, key, value);
}

namespace {
// Open counter batches, and whether a counter changed inside them.
int gCounterBatches = 0;
bool gCountedInBatch = false;
} // namespace

void incrementCounter(const QString &section, const QString &key, bool syncNow)
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = statsAppName();
    const double n = Vb::CDbl(store.get(app, section, key, QStringLiteral("0")));
    store.save(app, section, key, Vb::str(n + 1));
    if (gCounterBatches > 0)
        gCountedInBatch = true;
    else if (syncNow)
        store.sync(app);
}

CounterBatch::CounterBatch()
{
    ++gCounterBatches;
}

CounterBatch::~CounterBatch()
{
    if (--gCounterBatches == 0 && gCountedInBatch) {
        gCountedInBatch = false;
        SettingsStore::instance().sync(statsAppName());
    }
}

} // namespace Settings
