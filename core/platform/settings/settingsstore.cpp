#include "core/platform/settings/settingsstore.h"

#include "core/platform/apppaths.h"
#include "core/platform/appinfo.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/files/folderlock.h"
#include "core/platform/settings/inifile.h"
#include "core/platform/vb/vbconvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A path as QSettings takes it: its parts joined by single slashes, none at either end.
QString normalized(const QString &path)
{
    QString out;
    out.reserve(path.size());
    for (const QStringView part : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
        if (!out.isEmpty())
            out += QLatin1Char('/');
        out += part;
    }
    return out;
}

QString groupPath(const QString &section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalized(g);
}

QString keyPath(const QString &section, const QString &key)
{
    return normalized(groupPath(section) + QLatin1Char('/') + key);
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

SettingsStore::File &SettingsStore::file(const QString &app) const
{
    auto it = m_files.find(app);
    if (it == m_files.end()) {
        it = m_files.emplace(app, File()).first;
        File &f = it->second;
        f.path = fileName(app);
        const auto read = m_forgotten.find(f.path);
        if (read != m_forgotten.end()) {
            f.onDisk = read->second.onDisk;
            f.original = read->second.original;
            f.values = f.original;
        }
        refresh(f, nullptr);
    }
    return it->second;
}

bool SettingsStore::refresh(File &f, QString *reason)
{
    const QString &path = f.path;
    QFile disk(path);
    QByteArray bytes;
    if (disk.open(QIODevice::ReadOnly)) {
        bytes = disk.readAll();
        if (bytes.isNull())
            bytes = QByteArray("");
    }
    if (disk.error() != QFileDevice::NoError && QFileInfo::exists(path)) {
        if (reason)
            *reason = disk.errorString();
        return false;
    }
    if (bytes.isNull() == f.onDisk.isNull() && bytes == f.onDisk)
        return true;
    f.onDisk = bytes;
    f.original = bytes.isNull() ? IniFile::Values() : IniFile::read(bytes, path);
    f.values = f.original;
    for (const QString &key : std::as_const(f.removed))
        f.values.remove(key);
    for (auto it = f.added.cbegin(); it != f.added.cend(); ++it)
        f.values.insert(it.key(), it.value());
    return true;
}

QString SettingsStore::get(const QString &app, const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    const File &f = file(app);
    const auto it = f.values.constFind(keyPath(section, key));
    return it == f.values.cend() ? defaultValue : asText(*it);
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return file(app).values.contains(keyPath(section, key));
}

bool SettingsStore::holdsText(const QString &app, const QString &section, const QString &key) const
{
    const File &f = file(app);
    const auto it = f.values.constFind(keyPath(section, key));
    if (it == f.values.cend())
        return true;
    return it->userType() == QMetaType::QStringList || (it->isValid() && it->canConvert<QString>());
}

void SettingsStore::save(const QString &app, const QString &section, const QString &key, const QString &value)
{
    const QString path = keyPath(section, key);
    if (path.isEmpty())
        return;
    File &f = file(app);
    f.added.insert(path, value);
    f.removed.remove(path);
    f.values.insert(path, value);
}

void SettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    File &f = file(app);
    const QString path = key.isEmpty() ? groupPath(section) : keyPath(section, key);
    if (path.isEmpty()) {
        f.added.clear();
        f.values.clear();
        const QStringList all = f.original.keys();
        f.removed = QSet<QString>(all.cbegin(), all.cend());
        return;
    }
    // The value of that name and everything below it, as a section.
    const QString below = path + QLatin1Char('/');
    const auto inside = [&](const QString &k) { return k == path || k.startsWith(below); };
    const auto eraseFrom = [&](QMap<QString, QVariant> &map) {
        for (auto it = map.lowerBound(path); it != map.end() && inside(it.key());)
            it = map.erase(it);
    };
    for (auto it = f.original.lowerBound(path); it != f.original.cend() && inside(it.key()); ++it)
        f.removed.insert(it.key());
    eraseFrom(f.added);
    eraseFrom(f.values);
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

QStringList SettingsStore::children(const QString &app, const QString &section, bool groups) const
{
    const File &f = file(app);
    QString prefix = groupPath(section);
    if (!prefix.isEmpty())
        prefix += QLatin1Char('/');
    QStringList names;
    for (auto it = f.values.lowerBound(prefix); it != f.values.cend() && it.key().startsWith(prefix); ++it) {
        const QStringView rest = QStringView(it.key()).mid(prefix.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (groups && slash >= 0)
            names.append(rest.left(slash).toString());
        else if (!groups && slash < 0)
            names.append(rest.toString());
    }
    if (groups) {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    return names;
}

QStringList SettingsStore::childSections(const QString &app, const QString &section) const
{
    QStringList groups = children(app, section, true);
    sortSections(groups);
    return groups;
}

QVector<SettingsStore::Entry> SettingsStore::allValues(const QString &app) const
{
    const File &f = file(app);
    QVector<Entry> out;
    out.reserve(f.values.size());
    for (auto it = f.values.cbegin(); it != f.values.cend(); ++it) {
        const qsizetype cut = it.key().lastIndexOf(QLatin1Char('/'));
        QString section = cut < 0 ? QString() : it.key().left(cut);
        section.replace(QLatin1Char('/'), QLatin1Char('\\'));
        out.append(Entry {section, it.key().mid(cut + 1), asText(it.value())});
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
    const File &f = file(app);
    const QString group = groupPath(section);
    QVector<QPair<QString, QString>> out;
    for (const QString &k : children(app, section, false))
        out.append({k, asText(f.values.value(group.isEmpty() ? k : group + QLatin1Char('/') + k))});
    return out;
}

bool SettingsStore::sectionExists(const QString &app, const QString &section) const
{
    const QString g = groupPath(section);
    const qsizetype cut = g.lastIndexOf(QLatin1Char('/'));
    const QString parent = cut < 0 ? QString() : g.left(cut);
    const QString leaf = cut < 0 ? g : g.mid(cut + 1);
    return children(app, parent, true).contains(leaf);
}

bool SettingsStore::hasValues(const QString &app) const
{
    return !file(app).values.isEmpty();
}

QStringList SettingsStore::applications() const
{
    QStringList apps;
    const QFileInfoList files = QDir(AppPaths::configDir()).entryInfoList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QFileInfo &file : files)
        apps.append(file.completeBaseName());
    for (const auto &f : m_files) {
        if (!apps.contains(f.first) && !f.second.values.isEmpty())
            apps.append(f.first);
    }
    apps.sort(Qt::CaseInsensitive);
    return apps;
}

bool SettingsStore::sync(const QString &app, QString *reason)
{
    File &f = file(app);
    if (f.added.isEmpty() && f.removed.isEmpty()) {
        // Nothing to write: take what another program wrote since.
        refresh(f, nullptr);
        return true;
    }

    const QString &path = f.path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The changes go over what the file holds now: another program's writes are kept. A
    // file that cannot be read is not written over.
    const FolderLock lock(path);
    if (!refresh(f, reason))
        return false;
    const QByteArray bytes = IniFile::write(f.values);
    // Changes that change nothing (a dialog confirmed with the values it had) leave the
    // file alone.
    const bool unchanged = !f.onDisk.isNull() && bytes == f.onDisk;
    if (!unchanged && !AtomicFile::replace(path, bytes, reason))
        return false;
    f.original = f.values;
    f.added.clear();
    f.removed.clear();
    f.onDisk = bytes.isNull() ? QByteArray("") : bytes;
    return true;
}

SettingsStore::Snapshot SettingsStore::snapshot(const QString &app) const
{
    Snapshot s;
    s.m_app = app;
    s.m_file = file(app);
    return s;
}

void SettingsStore::restore(const Snapshot &snapshot)
{
    m_files[snapshot.m_app] = snapshot.m_file;
}

void SettingsStore::syncAll()
{
    for (auto &f : m_files) {
        if (!f.second.added.isEmpty() || !f.second.removed.isEmpty())
            sync(f.first);
    }
}

void SettingsStore::reload()
{
    syncAll();
    for (auto &f : m_files) {
        File &read = m_forgotten[f.second.path];
        read.onDisk = f.second.onDisk;
        read.original = f.second.original;
    }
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
