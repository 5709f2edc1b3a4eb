#pragma once

#include <QByteArray>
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
// The store reads a file when it is first used and writes it only at sync, whole, through
// AtomicFile: the file on disk is either the old one or the new one. Like QSettings, whose
// format it keeps (core/platform/settings/inifile.h), it holds the changes made since the
// last write apart, and writes them over what the file holds at that moment: what another
// program (Naverlin, another Murvane) wrote to the file meanwhile is kept.
class SettingsStore {
public:
    static SettingsStore &instance();

    // The value, or the default when it is missing.
    QString get(const QString &app, const QString &section, const QString &key,
                const QString &defaultValue = QString()) const;
    bool contains(const QString &app, const QString &section, const QString &key) const;
    // Whether the value reads back as text (a missing value does). The file format turns a
    // hand-written "@Rect(1 2 3 4)", "@Size(...)", "@Point(...)" or "@Variant(...)" into
    // another kind of value, which get() gives as an empty text.
    bool holdsText(const QString &app, const QString &section, const QString &key) const;
    void save(const QString &app, const QString &section, const QString &key, const QString &value);
    // Removes one value, or the whole section with its sub-sections when key is empty.
    void remove(const QString &app, const QString &section, const QString &key = QString());

    // The direct sub-sections of a section, numbers in numeric order, others after them by name.
    QStringList childSections(const QString &app, const QString &section) const;
    // The values of one section, as (name, value) pairs.
    QVector<QPair<QString, QString>> values(const QString &app, const QString &section) const;
    bool sectionExists(const QString &app, const QString &section) const;
    // Every value of the application's store, in the store's order: its section (parts
    // joined by "\", empty for a value outside any section), its name and its text.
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
    // written. The changes then stay in memory, are read back as set, and a later sync writes
    // them. Without changes, takes what another program wrote to the file since.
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

    QString fileName(const QString &app) const;

private:
    // One application's file (its name fixed when first used, until reload): its values as
    // last read or written, the changes since, and the values the store answers with (the
    // file's with the changes).
    struct File {
        QString path;
        QMap<QString, QVariant> original;
        QMap<QString, QVariant> added;
        QSet<QString> removed;
        QMap<QString, QVariant> values;
        // The file's bytes as last read or written (null: no file); the file is read again
        // only when they change.
        QByteArray onDisk;
    };

    SettingsStore() = default;
    File &file(const QString &app) const;
    // Reads the file again when its bytes changed; false when it cannot be read (it is then
    // not written over).
    static bool refresh(File &f, QString *reason);
    // The names right below a section: sub-sections (groups) or values.
    QStringList children(const QString &app, const QString &section, bool groups) const;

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
// alive).
void incrementCounter(const QString &section, const QString &key, bool syncNow = true);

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
