#pragma once

#include "core/platform/settings/registryfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Export of the program's settings to a registry file and import of such a file, without
// widgets. Files are those of the registry editor (core/platform/settings/registryfile.h), with the
// keys under "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Murvane", so a file
// made here imports on Windows and one exported there imports here.
//
// An import takes only what belongs to the program: text values in the sections under the
// program's key. It never deletes, never writes elsewhere and never runs anything. Each
// PowerButton the file names ("PowerButtons\Button n", n from 1 to 8) is replaced whole by
// the file's tree. Everything else in the file is skipped, and the plan says what and why.
namespace SettingsTransfer {

// Files above this size are not read: no settings file comes near it.
constexpr qint64 MaxImportBytes = 16 * 1024 * 1024;
// The actions a PowerButton can hold (its action keys run out after that).
constexpr int MaxActionsPerButton = 192;

// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Murvane"
QString settingsKeyFull();

// The settings tree (or its "PowerButtons" sub-tree) as registry keys: the key itself,
// then every sub-key before its own sub-keys, each with its values.
QVector<RegistryFile::Key> exportKeys(bool pbOnly);
QByteArray exportBytes(bool pbOnly);

// Writes the file whole or not at all: through a temporary file that then takes the
// file's place. False with the system's reason when it could not be written.
bool writeFile(const QString &path, const QByteArray &bytes, QString *reason);

struct ImportPlan {
    struct Entry {
        QString section; // store form, parts joined by "\"
        QString name;
        QString value;
    };
    QVector<Entry> entries;
    // The PowerButtons (1 to 8) whose trees the import replaces.
    QList<int> buttons;
    // What the file holds that is not imported, one line each ("line 7: ...").
    QStringList skipped;

    bool isEmpty() const { return entries.isEmpty() && buttons.isEmpty(); }
};

// Sorts a read file into what is imported and what is skipped (names of sections and
// values are matched to those in the store without regard to case).
ImportPlan planImport(const RegistryFile::Document &document);
// Reads a file for import. False with the reason when it cannot be imported at all (it
// cannot be read, is too large or is no registry file).
bool readImportFile(const QString &path, ImportPlan &plan, QString *reason);

// Writes the plan into the store and to disk. When the store cannot be written, it is
// given back what it held before and false comes back with the reason.
bool applyImport(const ImportPlan &plan, QString *reason);

} // namespace SettingsTransfer
