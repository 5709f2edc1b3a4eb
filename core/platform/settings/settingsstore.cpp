/*
 * Keeps one File per application name in m_files: the INI file's bytes (onDisk), the values read
 * from them (original), and the values the program sees (values), which are original with the
 * pending changes applied. Changes are kept as intents (removed, added, defaults, increments,
 * lists, edits), so that when another program rewrites the file, refresh reads it again and
 * applyChanges replays them over the new contents. freshen looks at the file at most once per
 * event pass or store write, and sync does it again under a folder lock before writing with
 * IniFile::write and AtomicFile::replace, then clears the intents. What each reader was given is
 * noted in given, keyed by path and by gReader, so that save can tell a value written back
 * unchanged from a change.
 */
#include "core/platform/settings/settingsstore.h"

#include "core/platform/apppaths.h"
#include "core/platform/appinfo.h"
#include "core/platform/eventpass.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/files/folderlock.h"
#include "core/platform/settings/inifile.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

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
    // Empty parts go: "/a//b/" gives "a/b", and "" gives "".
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
    // Sections are named with backslashes: "A\B" becomes "A/B".
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalized(g);
}

QString keyPath(const QString &section, const QString &key)
{
    // An empty section gives the key alone, "x"; an empty section and an empty key give "".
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
    // The first character must be a digit, so "-1" sorts with the names, not the numbers.
    return ok && !s.isEmpty() && s.at(0).isDigit();
}

// The reader whose reads and saves these are (nullptr: the program's own).
const void *gReader = nullptr;

// Counts the times any store took a file whose bytes had changed (outsideChanges).
quint64 gFilesTaken = 0;
// Counts the files any store of this process wrote.
quint64 gFilesWritten = 0;

// The name of a list's entry: "a" for the first.
QString letter(int index)
{
    // Index 0 gives "a", index 1 "b", one character each.
    return QString(QChar(char16_t(u'a' + index)));
}

// A counter's count: 0 when missing or not a number (ok false then).
double count(const QVariant *value, bool *ok)
{
    *ok = true;
    // A missing counter counts 0 with ok still true.
    if (!value)
        return 0;
    try {
        // Vb::CDbl throws VbError for text that is not a number; the count is then 0 and ok false.
        return Vb::CDbl(asText(*value));
    } catch (const VbError &) {
        *ok = false;
        return 0;
    }
}

} // namespace

// Each Reader keeps the one that was current and puts it back when destroyed, so Readers nest.
SettingsStore::Reader::Reader(const void *who)
    : m_outer(gReader)
{
    gReader = who;
}

SettingsStore::Reader::~Reader()
{
    gReader = m_outer;
}

SettingsStore::SettingsStore() = default;

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

QString SettingsStore::fileName(const QString &app) const
{
    return AppPaths::configDir() + QLatin1Char('/') + app + QStringLiteral(".ini");
}

bool SettingsStore::File::changed() const
{
    return !removed.isEmpty() || !added.isEmpty() || !defaults.isEmpty() || !increments.isEmpty() || !lists.isEmpty()
        || !edits.isEmpty();
}

SettingsStore::File &SettingsStore::file(const QString &app) const
{
    auto it = m_files.find(app);
    if (it != m_files.end()) {
        freshen(it->second);
        return it->second;
    }
    // A File met for the first time starts from what reload left in m_forgotten, if anything, with
    // no pending changes; freshen then checks it against the disk.
    it = m_files.emplace(app, File()).first;
    File &f = it->second;
    f.path = fileName(app);
    f.encodedPath = QFile::encodeName(f.path);
    const auto read = m_forgotten.find(f.path);
    if (read != m_forgotten.end()) {
        f.onDisk = read->second.onDisk;
        f.original = read->second.original;
        f.values = f.original;
        f.stamp = read->second.stamp;
        f.changedAt = read->second.changedAt;
    }
    freshen(f);
    return f;
}

void SettingsStore::freshen(File &f)
{
    // The file is looked at once a pass of the event loop: the reads of one command (one
    // key, one click, the start) see it as it stood when the command began, unless a store of
    // this process wrote a file since.
    const quint64 pass = EventPass::current();
    // With pass 0 the check is never skipped.
    if (pass != 0 && f.checkedPass == pass && f.checkedWrites == gFilesWritten)
        return;
    f.checkedPass = pass;
    f.checkedWrites = gFilesWritten;
    // A settled stamp that still matches the file skips the read; otherwise refresh compares the
    // bytes themselves.
    if (f.stamp.settled() && FileStamp::of(f.encodedPath) == f.stamp)
        return;
    refresh(f, nullptr);
}

quint64 SettingsStore::outsideChanges(const QString &app) const
{
    return file(app).changedAt;
}

bool SettingsStore::refresh(File &f, QString *reason)
{
    const QString &path = f.path;
    // Taken before the read: a write after it shows in a later stamp.
    const FileStamp stamp = FileStamp::of(f.encodedPath);
    QFile disk(path);
    QByteArray bytes;
    if (disk.open(QIODevice::ReadOnly)) {
        bytes = disk.readAll();
        // An empty file reads as a null array; making it non-null keeps null meaning that there is
        // no file.
        if (bytes.isNull())
            bytes = QByteArray("");
    }
    // An error counts only while the file exists: a missing file reads as no bytes and no values.
    // The stamp is cleared so that the next freshen tries again.
    if (disk.error() != QFileDevice::NoError && QFileInfo::exists(path)) {
        if (reason)
            *reason = disk.errorString();
        f.stamp = FileStamp();
        return false;
    }
    f.stamp = stamp;
    // Same bytes and same presence: nothing to redo. An empty file and a missing one differ here
    // by isNull.
    if (bytes.isNull() == f.onDisk.isNull() && bytes == f.onDisk)
        return true;
    f.onDisk = bytes;
    // Numbered from the process-wide counter, so a later take always gives a larger changedAt than
    // an earlier one.
    f.changedAt = ++gFilesTaken;
    f.original = bytes.isNull() ? IniFile::Values() : IniFile::read(bytes);
    f.values = f.original;
    // The pending changes go over the file as it now stands.
    applyChanges(f, f.values);
    return true;
}

void SettingsStore::removeBelow(const QString &path, IniFile::Values &values)
{
    // An empty path is the whole file.
    if (path.isEmpty()) {
        values.clear();
        return;
    }
    values.remove(path);
    // The slash keeps "ab" when "a" is removed.
    const QString below = path + QLatin1Char('/');
    // Names below a path are adjacent in the sorted map, starting at lowerBound.
    for (auto it = values.lowerBound(below); it != values.end() && it.key().startsWith(below);)
        it = values.erase(it);
}

void SettingsStore::applyList(const QString &group, const ListChange &change, IniFile::Values &values)
{
    const QString prefix = group + QLatin1Char('/');
    // The list is the top entries followed by the file's own slots in letter order, each entry
    // once (case-sensitive).
    QStringList merged = change.top;
    for (int i = 0; i < change.length; ++i) {
        const auto it = values.constFind(prefix + letter(i));
        if (it == values.cend())
            continue;
        const QString entry = asText(*it);
        if (!merged.contains(entry))
            merged.append(entry);
    }
    // Exactly length slots are written and any left over removed: top ["x"], file a="y", b="x",
    // length 3 gives a="x", b="y", c removed.
    for (int i = 0; i < change.length; ++i) {
        if (i < merged.size())
            values.insert(prefix + letter(i), merged.at(i));
        else
            values.remove(prefix + letter(i));
    }
}

void SettingsStore::applyEdit(const QString &group, const ListEdit &edit, IniFile::Values &values)
{
    const QString prefix = group + QLatin1Char('/');
    const auto holds = [](const QStringList &list, const QString &entry) {
        return list.contains(entry, Qt::CaseInsensitive);
    };
    // The file's list: the values named by one letter, in the letters' order.
    QStringList list;
    // Every name below the group of one character from "a" up is taken out; removed entries and
    // case-insensitive repeats are dropped.
    for (auto it = values.lowerBound(prefix); it != values.end() && it.key().startsWith(prefix);) {
        const QStringView name = QStringView(it.key()).mid(prefix.size());
        if (name.size() == 1 && name.at(0) >= u'a') {
            const QString entry = asText(*it);
            if (!holds(edit.removed, entry) && !holds(list, entry))
                list.append(entry);
            it = values.erase(it);
        } else {
            ++it;
        }
    }
    // Added entries go at the end when not already there.
    for (const QString &entry : edit.added) {
        if (!holds(list, entry))
            list.append(entry);
    }
    // The stable sort keeps entries that compare equal in their order.
    if (edit.less)
        std::stable_sort(list.begin(), list.end(), edit.less);
    // The list is written back from "a" with no gaps: a=X, b=Y, c=Z with "y" removed and "W" added
    // gives a=X, b=Z, c=W.
    for (qsizetype i = 0; i < list.size(); ++i)
        values.insert(prefix + letter(int(i)), list.at(i));
}

void SettingsStore::applyChanges(const File &f, IniFile::Values &values)
{
    // Removals go first, since a remove erases the intents under its path, and a save made after
    // it must survive the replay; defaults then fill only what is still missing.
    for (const QString &path : f.removed)
        removeBelow(path, values);
    for (auto it = f.added.cbegin(); it != f.added.cend(); ++it)
        values.insert(it.key(), it.value());
    for (auto it = f.defaults.cbegin(); it != f.defaults.cend(); ++it) {
        if (!values.contains(it.key()))
            values.insert(it.key(), it.value());
    }
    for (auto it = f.increments.cbegin(); it != f.increments.cend(); ++it) {
        const auto at = values.constFind(it.key());
        bool ok = false;
        // Increments add to whatever count the file now holds, a count that is not a number
        // counting 0.
        values.insert(it.key(), Vb::str(count(at == values.cend() ? nullptr : &*at, &ok) + it.value()));
    }
    for (auto it = f.lists.cbegin(); it != f.lists.cend(); ++it)
        applyList(it.key(), it.value(), values);
    for (auto it = f.edits.cbegin(); it != f.edits.cend(); ++it)
        applyEdit(it.key(), it.value(), values);
}

const SettingsStore::Given *SettingsStore::givenTo(const File &f, const QString &path)
{
    const auto readers = f.given.constFind(path);
    if (readers == f.given.cend())
        return nullptr;
    // The current reader's record first, else the one noted with no reader.
    auto it = readers->constFind(gReader);
    if (it == readers->cend())
        it = readers->constFind(nullptr);
    return it == readers->cend() ? nullptr : &*it;
}

void SettingsStore::noteGiven(File &f, const QString &path, const QString &value, bool missing)
{
    f.given[path].insert(gReader, Given {value, missing});
}

void SettingsStore::noteChanged(File &f, const QString &path, const QString &value)
{
    QHash<const void *, Given> &readers = f.given[path];
    // Only the writer's record is kept, holding the new value: a reader saving what it was given
    // before the change makes a change.
    readers.clear();
    readers.insert(gReader, Given {value, false});
}

QString SettingsStore::get(const QString &app, const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    File &f = file(app);
    const QString path = keyPath(section, key);
    const auto it = f.values.constFind(path);
    // A missing value is noted as missing, so saving the default back later only fills a default.
    const bool missing = it == f.values.cend();
    const QString value = missing ? defaultValue : asText(*it);
    noteGiven(f, path, value, missing);
    return value;
}

bool SettingsStore::contains(const QString &app, const QString &section, const QString &key) const
{
    return file(app).values.contains(keyPath(section, key));
}

bool SettingsStore::holdsText(const QString &app, const QString &section, const QString &key) const
{
    const File &f = file(app);
    const auto it = f.values.constFind(keyPath(section, key));
    // A missing value counts as text.
    if (it == f.values.cend())
        return true;
    // A list read from an unquoted "a, b" counts as text too.
    return it->userType() == QMetaType::QStringList || (it->isValid() && it->canConvert<QString>());
}

void SettingsStore::save(const QString &app, const QString &section, const QString &key, const QString &value,
                         Write write)
{
    const QString path = keyPath(section, key);
    // An empty section with an empty key names nothing.
    if (path.isEmpty())
        return;
    File &f = file(app);
    if (write == Write::Changed) {
        const Given *given = givenTo(f, path);
        if (given && given->value == value) {
            // As it was given: no change. A default saved back fills a missing value.
            if (given->missing) {
                // The default goes to defaults, not added, so a value another program writes
                // before sync wins over it.
                f.defaults.insert(path, value);
                if (!f.values.contains(path))
                    f.values.insert(path, value);
            }
            return;
        }
    }
    // A written value overrides any pending default or increment for the path.
    f.added.insert(path, value);
    f.defaults.remove(path);
    f.increments.remove(path);
    f.values.insert(path, value);
    noteChanged(f, path, value);
}

void SettingsStore::remove(const QString &app, const QString &section, const QString &key)
{
    File &f = file(app);
    // An empty key removes the whole section; an empty section too makes path empty, and inside
    // then holds for every name.
    const QString path = key.isEmpty() ? groupPath(section) : keyPath(section, key);
    const QString below = path + QLatin1Char('/');
    const auto inside = [&](const QString &k) { return path.isEmpty() || k == path || k.startsWith(below); };
    // Pending changes under the path are erased so that they are not replayed after the removal.
    const auto forget = [&](auto &map) {
        for (auto it = map.begin(); it != map.end();)
            it = inside(it.key()) ? map.erase(it) : std::next(it);
    };
    forget(f.added);
    forget(f.defaults);
    forget(f.increments);
    forget(f.lists);
    forget(f.edits);
    // Whatever a reader was given there is gone: saving it again is a change.
    forget(f.given);
    // Kept so that the removal is replayed over a file read again later.
    f.removed.insert(path);
    removeBelow(path, f.values);
}

bool SettingsStore::increment(const QString &app, const QString &section, const QString &key)
{
    const QString path = keyPath(section, key);
    File &f = file(app);
    const auto at = f.values.constFind(path);
    bool ok = false;
    // The count as it stands, ok false when it is not a number.
    const double now = count(at == f.values.cend() ? nullptr : &*at, &ok);
    f.defaults.remove(path);
    // Kept as a count of increments, so that one pending over a file that now holds 7 gives 8.
    f.increments[path] += 1;
    f.values.insert(path, Vb::str(now + 1));
    return ok;
}

void SettingsStore::saveList(const QString &app, const QString &section, const QStringList &entries, int length)
{
    File &f = file(app);
    const QString group = groupPath(section);
    const QString prefix = group + QLatin1Char('/');
    // The list as this reader was given it.
    QStringList given;
    // The list as this reader was given it, slots noted as missing left out.
    for (int i = 0; i < length; ++i) {
        const Given *entry = givenTo(f, prefix + letter(i));
        if (entry && !entry->missing)
            given.append(entry->value);
    }
    // Entries past length are ignored.
    const QStringList list = entries.mid(0, length);
    // The new entries: the fewest first ones after which the list is the given one with
    // them taken out.
    qsizetype fresh = 0;
    // Given [b,c,d] and list [a,b,c]: with fresh 0, [a,b,c] is not [b,c,d]; with fresh 1, [b,c]
    // equals the first two of [b,c,d], so "a" is the one new entry. With no match, every entry is
    // new.
    for (; fresh < list.size(); ++fresh) {
        QStringList rest = given;
        for (qsizetype i = 0; i < fresh; ++i)
            rest.removeAll(list.at(i));
        if (list.mid(fresh) == rest.mid(0, list.size() - fresh))
            break;
    }
    // A list as given is only noted as given; otherwise every slot is noted as changed.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (fresh == 0)
            noteGiven(f, prefix + letter(int(i)), list.at(i), false);
        else
            noteChanged(f, prefix + letter(int(i)), list.at(i));
    }
    // Nothing new: no change is recorded and the file's list is left as it is.
    if (fresh == 0)
        return;

    ListChange &change = f.lists[group];
    // The new entries first, then earlier top entries not among them, cut to length; the change is
    // applied now and replayed at sync.
    QStringList top = list.mid(0, fresh);
    for (const QString &entry : std::as_const(change.top)) {
        if (!top.contains(entry))
            top.append(entry);
    }
    change.top = top.mid(0, length);
    change.length = length;
    applyList(group, change, f.values);
}

void SettingsStore::editList(const QString &app, const QString &section, const QStringList &added,
                             const QStringList &removed, Less less)
{
    File &f = file(app);
    const QString group = groupPath(section);
    // Edits to a group build up until sync clears them.
    ListEdit &edit = f.edits[group];
    // The later edit wins for an entry named in both (the same case: a change of case removes
    // the old spelling and adds the new one).
    for (const QString &entry : removed) {
        edit.added.removeAll(entry);
        if (!edit.removed.contains(entry))
            edit.removed.append(entry);
    }
    for (const QString &entry : added) {
        edit.removed.removeAll(entry);
        if (!edit.added.contains(entry))
            edit.added.append(entry);
    }
    // The latest order replaces any earlier one.
    edit.less = less;
    // Whatever a reader was given of the list is older than the edit.
    const QString below = group + QLatin1Char('/');
    // Erases every record under the group, so that saving an entry of the list again is a change.
    for (auto it = f.given.begin(); it != f.given.end();)
        it = it.key().startsWith(below) ? f.given.erase(it) : std::next(it);
    // The edit is applied at once to values.
    applyEdit(group, edit, f.values);
}

void SettingsStore::sortSections(QStringList &names)
{
    // Numbers first by value, then the other names in plain string order: "10", "2", "b", "a" give
    // 2, 10, a, b.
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

QStringList SettingsStore::children(const File &f, const QString &section, bool groups)
{
    // An empty section lists the file's top level.
    QString prefix = groupPath(section);
    if (!prefix.isEmpty())
        prefix += QLatin1Char('/');
    QStringList names;
    for (auto it = f.values.lowerBound(prefix); it != f.values.cend() && it.key().startsWith(prefix); ++it) {
        const QStringView rest = QStringView(it.key()).mid(prefix.size());
        const qsizetype slash = rest.indexOf(u'/');
        // A name with an empty part (hand-written) cannot be named back: it is left alone.
        if (slash == 0 || rest.isEmpty())
            continue;
        // Sections take the first part of deeper names; values are only the names with no slash
        // left.
        if (groups && slash > 0)
            names.append(rest.left(slash).toString());
        else if (!groups && slash < 0)
            names.append(rest.toString());
    }
    if (groups) {
        // Sorting puts repeats together, as unique needs.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    return names;
}

QStringList SettingsStore::childSections(const QString &app, const QString &section) const
{
    QStringList groups = children(file(app), section, true);
    sortSections(groups);
    return groups;
}

QVector<SettingsStore::Entry> SettingsStore::allValues(const QString &app) const
{
    File &f = file(app);
    QVector<Entry> out;
    out.reserve(f.values.size());
    for (auto it = f.values.cbegin(); it != f.values.cend(); ++it) {
        // Names with an empty part are left out, as they cannot be named back.
        if (normalized(it.key()) != it.key())
            continue;
        const qsizetype cut = it.key().lastIndexOf(QLatin1Char('/'));
        QString section = cut < 0 ? QString() : it.key().left(cut);
        // The section is given in backslash form, as the other methods take it.
        section.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QString value = asText(it.value());
        out.append(Entry {section, it.key().mid(cut + 1), value});
    }
    // Each value is noted as given to the current reader, so saving it back unchanged is no
    // change.
    for (const Entry &entry : std::as_const(out))
        noteGiven(f, keyPath(entry.section, entry.name), entry.value, false);
    return out;
}

QString SettingsStore::applicationName(const QString &name) const
{
    // A known name, or one with a file, stands as it is; otherwise a case-insensitive match among
    // the applications is used, else the name unchanged.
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
    File &f = file(app);
    const QString group = groupPath(section);
    QVector<QPair<QString, QString>> out;
    // Only values right in the section, each noted as given.
    for (const QString &k : children(f, section, false)) {
        const QString path = group.isEmpty() ? k : group + QLatin1Char('/') + k;
        const QString value = asText(f.values.value(path));
        noteGiven(f, path, value, false);
        out.append({k, value});
    }
    return out;
}

bool SettingsStore::sectionExists(const QString &app, const QString &section) const
{
    const QString g = groupPath(section);
    const qsizetype cut = g.lastIndexOf(QLatin1Char('/'));
    const QString parent = cut < 0 ? QString() : g.left(cut);
    const QString leaf = cut < 0 ? g : g.mid(cut + 1);
    // A section exists only when some value lies below it: "A\B" is looked up as "B" among the
    // groups of "A". An empty section gives false, as no group name is empty.
    return children(file(app), parent, true).contains(leaf);
}

bool SettingsStore::hasValues(const QString &app) const
{
    return !file(app).values.isEmpty();
}

QStringList SettingsStore::applications() const
{
    QStringList apps;
    // completeBaseName keeps inner dots: "a.b.ini" gives "a.b".
    const QFileInfoList files = QDir(AppPaths::configDir()).entryInfoList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QFileInfo &file : files)
        apps.append(file.completeBaseName());
    // Files in memory that hold values are listed too, even when not yet on disk.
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
    if (!f.changed()) {
        // Nothing to write: take what another program wrote since.
        f.checkedPass = 0;
        // With checkedPass 0, freshen looks at the file now, even within the same pass.
        freshen(f);
        return true;
    }

    const QString &path = f.path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The changes go over what the file holds now, while no other program of ours writes
    // it: its writes are kept. A file that cannot be read is not written over.
    const FolderLock lock(path);
    if (!lock.held()) {
        if (reason)
            *reason = lock.reason();
        return false;
    }
    // Reads the file again and replays the pending changes over it; a file that cannot be read
    // stops the write.
    if (!refresh(f, reason))
        return false;
    // Changes that change no value leave the file alone, in the form its writer gave it.
    const bool unchanged = !f.onDisk.isNull() && f.values == f.original;
    const QByteArray bytes = unchanged ? f.onDisk : IniFile::write(f.values);
    if (!unchanged && !AtomicFile::replace(path, bytes, reason))
        return false;
    // The intents are cleared only once the file is as they need; on failure they stay for the
    // next sync.
    f.original = f.values;
    f.removed.clear();
    f.added.clear();
    f.defaults.clear();
    f.increments.clear();
    f.lists.clear();
    f.edits.clear();
    if (!unchanged) {
        ++gFilesWritten;
        // A null array is made empty, since null means that there is no file.
        f.onDisk = bytes.isNull() ? QByteArray("") : bytes;
        // What is on disk now is known by its bytes: the next access reads them to know its
        // stamp.
        f.stamp = FileStamp();
    }
    return true;
}

SettingsStore::Snapshot SettingsStore::snapshot(const QString &app) const
{
    Snapshot s;
    s.m_app = app;
    // The File as it stands, with its pending changes and what readers were given.
    s.m_file = file(app);
    return s;
}

void SettingsStore::restore(const Snapshot &snapshot)
{
    // Replaces the application's File whole: changes made since the snapshot are gone.
    m_files[snapshot.m_app] = snapshot.m_file;
}

void SettingsStore::syncAll()
{
    // Results are not checked: a file that fails to sync keeps its changes pending.
    for (auto &f : m_files) {
        if (f.second.changed())
            sync(f.first);
    }
}

void SettingsStore::reload()
{
    // Pending changes are written first.
    syncAll();
    for (auto &f : m_files) {
        // Bytes, parsed values and stamp are kept by path, so that file() need not read and parse
        // the file again.
        File &read = m_forgotten[f.second.path];
        read.onDisk = f.second.onDisk;
        read.original = f.second.original;
        read.stamp = f.second.stamp;
        read.changedAt = f.second.changedAt;
    }
    // The pending changes and what readers were given go with the Files.
    m_files.clear();
}

void SettingsStore::removeLeftovers(const QString &app)
{
    AtomicFile::removeLeftovers(fileName(app));
}

namespace Settings {

QString appName()
{
    return AppInfo::exeName();
}

QString statsAppName()
{
    // Counters live in a file of their own, the program's name with "-Stats".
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

bool incrementCounter(const QString &section, const QString &key, bool syncNow)
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = statsAppName();
    const bool counted = store.increment(app, section, key);
    // Inside a batch the sync waits for the outermost batch to end; outside one, it happens only
    // when syncNow asks.
    if (gCounterBatches > 0)
        gCountedInBatch = true;
    else if (syncNow)
        store.sync(app);
    return counted;
}

CounterBatch::CounterBatch()
{
    ++gCounterBatches;
}

CounterBatch::~CounterBatch()
{
    // Only the outermost batch syncs, and only when a counter changed inside it.
    if (--gCounterBatches == 0 && gCountedInBatch) {
        gCountedInBatch = false;
        SettingsStore::instance().sync(statsAppName());
    }
}

} // namespace Settings
