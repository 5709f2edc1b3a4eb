#pragma once

#include "core/platform/files/filestamp.h"
#include "core/platform/settings/inifile.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <map>

// The per-user settings store: application name, section and value name, values as text.
// Each application name is one INI file in the configuration folder
// (<dir>/Murvane.ini, <dir>/Murvane-Stats.ini). Sections may be nested with "\" or "/".
//
// The files are shared with other programs (Naverlin, a second Murvane, an import, a hand
// edit). The store reads a file when it is first used and keeps the changes made since apart
// from what it read; at sync it reads the file again under the folder's lock (FolderLock),
// applies the changes over what the file holds then, and writes it whole through AtomicFile
// (the file on disk is either the old one or the new one). The changes:
//   - a value saved: only a change when the value differs from what the code that saves it
//     was last given for it (see Reader), so a value merely loaded and saved back (a dialog
//     unloaded unchanged) never goes over a newer one that another program wrote; a default
//     given for a missing value and saved back is written only while the file still lacks
//     the value;
//   - a value or a whole section removed: removed from the file as it is at the write (a
//     PowerButton saved whole loses the actions another program gave it too);
//   - a counter increased: the increase is added to the count in the file at the write;
//   - a list named by letters (a history) saved: this program's new entries go on top of the
//     entries the file holds at the write.
// Reads answer with the file as it stands and the changes over it: at the first read of each
// pass of the event loop (a command, the start: see EventPass), and after any write of this
// process, the store asks the file system whether the file changed since it read it
// (FileStamp: no read of the file unless it changed, or changed too recently to tell) and
// takes it again when it did. So a command reads the file as it stood when it began.
// The format is QSettings' own (core/platform/settings/inifile.h), names it cannot address
// included.
class SettingsStore {
public:
    // The program's store. Tests make others: two stores stand for two programs.
    static SettingsStore &instance();
    SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The code that reads and saves values, named by an address (a window's): what it was
    // given is what its saves are compared with (what the program's own code was given, for
    // a value it was given nothing for), apart from what other code was given. A change that
    // one reader makes leaves the others nothing to compare with: what they were given is
    // older, and a save of theirs is a change again. While one lives, reads and saves are its
    // reader's (innermost first); without one they are the program's own (start-up, the
    // main window).
    class Reader {
    public:
        explicit Reader(const void *who);
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;

    private:
        const void *m_outer;
    };

    // The value, or the default when it is missing.
    QString get(const QString &app, const QString &section, const QString &key,
                const QString &defaultValue = QString()) const;
    bool contains(const QString &app, const QString &section, const QString &key) const;
    // Whether the value reads back as text (a missing value does). The file format turns a
    // hand-written "@Rect(1 2 3 4)", "@Size(...)", "@Point(...)" or "@Variant(...)" into
    // another kind of value, which get() gives as an empty text.
    bool holdsText(const QString &app, const QString &section, const QString &key) const;
    // Changed: written only when the value differs from what the reader was last given for
    // it. Always: written whatever it was (an import restores what it names).
    enum class Write { Changed, Always };
    void save(const QString &app, const QString &section, const QString &key, const QString &value,
              Write write = Write::Changed);
    // Removes one value, or the whole section with its sub-sections when key is empty.
    void remove(const QString &app, const QString &section, const QString &key = QString());
    // Adds 1 to a counter; false when the value it counts from is not a number (it then
    // counts from 0). At the write, the increase goes to the count the file holds then.
    bool increment(const QString &app, const QString &section, const QString &key);
    // A list named by letters ("a" the first, at most length entries; read with values()):
    // the entries at its top that the reader was not given in that order are this program's
    // new ones, which go on top of the list the file holds at the write, that list's entries
    // after them without the same texts again, cut to length.
    void saveList(const QString &app, const QString &section, const QStringList &entries, int length);
    // A list named by letters ("a" the first) that the user edits entry by entry (the file
    // extensions): at the write, the entries removed are taken out of the list the file holds
    // then and the entries added that it lacks go after its own (entries are compared without
    // regard to case; an entry removed and added again in another case is replaced), the list
    // is put in order (by less, when given) and named "a" and on again. Values of the section
    // not named by a letter stay as they are.
    using Less = bool (*)(const QString &, const QString &);
    void editList(const QString &app, const QString &section, const QStringList &added, const QStringList &removed,
                  Less less = nullptr);

    // The direct sub-sections of a section, numbers in numeric order, others after them by name.
    QStringList childSections(const QString &app, const QString &section) const;
    // The values of one section, as (name, value) pairs.
    QVector<QPair<QString, QString>> values(const QString &app, const QString &section) const;
    bool sectionExists(const QString &app, const QString &section) const;
    // Every value of the application's store that the store can name, in the store's order:
    // its section (parts joined by "\", empty for a value outside any section), its name
    // and its text.
    struct Entry {
        QString section;
        QString name;
        QString value;
    };
    QVector<Entry> allValues(const QString &app) const;
    // Sorts section names as childSections orders them.
    static void sortSections(QStringList &names);
    // The application name of a store that matches name without regard to case (an open
    // store or a file of the configuration folder), else name itself.
    QString applicationName(const QString &name) const;
    // Whether the application's store holds any value.
    bool hasValues(const QString &app) const;
    // The application names that have a store: the files of the configuration folder and
    // the stores of this run that hold values.
    QStringList applications() const;

    // Writes pending changes to disk now; false, with the reason, when the file could not be
    // written (nor is it written while another program holds the folder's lock). The changes
    // then stay in memory, are read back as set, and a later sync writes them. Without
    // changes, takes what another program wrote to the file since.
    bool sync(const QString &app, QString *reason = nullptr);
    void syncAll();
    // What the store holds for an application, the changes not yet written included, to be
    // given back by restore() when a write of several changes together failed.
    class Snapshot;
    Snapshot snapshot(const QString &app) const;
    void restore(const Snapshot &snapshot);

    // Forgets the open files, so that the next access re-reads them (and re-reads the
    // configuration folder). Used after the folder changes and by Naverlin on refresh.
    void reload();

    // Removes what writes of the application's file left when their process was killed in
    // the middle of one, in the folder where the file really is and beside a link to it
    // (AtomicFile::removeLeftovers): never while another program holds that folder's lock
    // (writers hold it while their temporary file exists). For the start of the program.
    void removeLeftovers(const QString &app);

    QString fileName(const QString &app) const;

    // A number that changes each time the store takes the application's file again because
    // another program changed it (and when it first reads it). The file is looked at first
    // (once a pass of the event loop).
    // A window that shows stored values compares it with the number when it read them.
    quint64 outsideChanges(const QString &app) const;

private:
    // What a reader was last given for a value: its text, or the default it asked with for
    // a value that was missing.
    struct Given {
        QString value;
        bool missing = false;
    };
    // A list's new entries, to go on top of the file's.
    struct ListChange {
        QStringList top;
        int length = 0;
    };
    // A list's entries added and removed, to be applied to the file's.
    struct ListEdit {
        QStringList added;
        QStringList removed;
        Less less = nullptr;
    };
    // One application's file (its name fixed when first used, until reload): its values as
    // last read or written, the changes since, the values the store answers with (the
    // file's with the changes), and what each reader was given.
    struct File {
        QString path;
        // path as the file system takes it.
        QByteArray encodedPath;
        IniFile::Values original;
        // The file's bytes as last read or written (null: no file); the file is parsed again
        // only when they change.
        QByteArray onDisk;
        // The file's stamp taken before onDisk was read (none after a write of ours: the next
        // access reads the file to know what is there); while it is the file's stamp and
        // settled, the file is not read again.
        FileStamp stamp;
        // outsideChanges().
        quint64 changedAt = 0;
        // When the stamp was last looked at: the event loop's pass (EventPass) and how many
        // files this process had written then.
        quint64 checkedPass = 0;
        quint64 checkedWrites = 0;

        // Paths removed with all below them ("" for all).
        QSet<QString> removed;
        QMap<QString, QVariant> added;
        // Defaults given for missing values and saved back: written where still missing.
        QMap<QString, QString> defaults;
        QMap<QString, double> increments;
        QMap<QString, ListChange> lists;
        QMap<QString, ListEdit> edits;

        IniFile::Values values;
        QHash<QString, QHash<const void *, Given>> given;

        bool changed() const;
    };

    // The application's file, taken again first when it changed on disk.
    File &file(const QString &app) const;
    // Reads the file again, and parses it when its bytes changed; false when it cannot be read
    // (it is then not written over).
    static bool refresh(File &f, QString *reason);
    // refresh() when the file's stamp says it may have changed.
    static void freshen(File &f);
    // The changes over the values.
    static void applyChanges(const File &f, IniFile::Values &values);
    static void applyList(const QString &group, const ListChange &change, IniFile::Values &values);
    static void applyEdit(const QString &group, const ListEdit &edit, IniFile::Values &values);
    static void removeBelow(const QString &path, IniFile::Values &values);
    // What the current reader was last given for the value (else what the program's own code
    // was given); nullptr when neither was given anything.
    static const Given *givenTo(const File &f, const QString &path);
    // Notes what the current reader was given.
    static void noteGiven(File &f, const QString &path, const QString &value, bool missing);
    // Notes a change the current reader made: what other readers were given is older than it.
    static void noteChanged(File &f, const QString &path, const QString &value);
    // The names right below a section: sub-sections (groups) or values.
    static QStringList children(const File &f, const QString &section, bool groups);

    mutable std::map<QString, File> m_files;
    // The files as they were read before reload, by file name: a file whose bytes did not
    // change since is not parsed again.
    std::map<QString, File> m_forgotten;

public:
    class Snapshot {
        friend class SettingsStore;
        QString m_app;
        File m_file;
    };
};

// Shorthands for Murvane's own application name ("Murvane") and its usage counters
// ("Murvane-Stats").
namespace Settings {
QString appName();
QString statsAppName();

QString get(const QString &section, const QString &key, const QString &defaultValue = QString());
void save(const QString &section, const QString &key, const QString &value);

// Adds 1 to a usage counter of the "-Stats" area and writes it through at once (unless
// syncNow is false: the caller then syncs once after several counters, or a CounterBatch is
// alive). False when the stored count was not a number (it counts from 0 again).
bool incrementCounter(const QString &section, const QString &key, bool syncNow = true);

// While one lives, counters are written through once, when the outermost ends, instead of
// once per counter: a PowerButton of many actions counts each of them.
class CounterBatch {
public:
    CounterBatch();
    ~CounterBatch();
    CounterBatch(const CounterBatch &) = delete;
    CounterBatch &operator=(const CounterBatch &) = delete;
};
} // namespace Settings
