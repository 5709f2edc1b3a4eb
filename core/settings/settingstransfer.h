#pragma once

#include "core/platform/settings/registryfile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Export of the program's settings to a registry file and import of such a file, without
// widgets. Files are those of the registry editor (core/platform/settings/registryfile.h), with the
// keys under "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Murvane", so a file
// made here imports on Windows and one exported there imports here.
//
// An export holds the settings in effect: what the store holds, and for the settings that
// the Options dialog and the PowerButtons show, the values the program takes where the
// store holds none (core/settings/settingnames.h: values declared with defaults, lists
// taken whole; the eight PowerButtons), so that importing it restores what it was made from.
//
// An import takes only what belongs to the program: text values in the sections under the
// program's key. It never writes elsewhere and never runs anything. Each PowerButton the
// file names ("PowerButtons\Button n", n from 1 to 8) is replaced whole by the file's tree,
// when that tree is whole (its actions numbered 1 to n, each with Token, Details and
// DlgOption); a tree that is not is skipped and the store's button kept. Each list taken
// whole that the file holds (the user's file extensions) replaces the stored list. Nothing
// else is deleted. A file that ends inside a line was cut short and is refused whole.
// Everything else in the file is skipped, and the plan says what and why.
namespace SettingsTransfer {

// Files above this size are not read: no settings file comes near it.
constexpr qint64 MaxImportBytes = 16 * 1024 * 1024;

// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Murvane"
QString settingsKeyFull();

// The settings tree (or its "PowerButtons" sub-tree) as registry keys: the key itself,
// then every sub-key before its own sub-keys, each with its values.
QVector<RegistryFile::Key> exportKeys(bool pbOnly);
QByteArray exportBytes(bool pbOnly);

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
    // For each PowerButton replaced, the number of actions it will have.
    QMap<int, int> buttonActions;
    // The lists taken whole that the file holds (sections in the program's spelling), each
    // replacing the stored list by the file's entries.
    QStringList lists;
    // PowerButton trees of the file that are not imported, and why ("its action 2 has no
    // Details"); the store's buttons stay as they are.
    struct SkippedButton {
        int button = 0;
        int line = 0;
        QString reason;
    };
    QVector<SkippedButton> skippedButtons;
    // The file does not end with the empty line that registry files end with: it may have
    // been cut short.
    bool mayBeCutShort = false;
    // Not empty when the file is refused whole: then nothing of it is imported.
    QString refusal;

    bool isEmpty() const { return entries.isEmpty() && buttons.isEmpty() && lists.isEmpty(); }
    // The number of the file's entries in a list it replaces.
    qsizetype listEntries(const QString &list) const;
};

// What an import changed in the settings in effect (a value written where none was stored
// changes nothing when it is the one the program took): the PowerButtons whose trees are
// not what they were, in number order, and the sections of the other settings that are
// not, in the store's order, each with the names of those values (none for a list taken
// whole, which changes as one).
struct ImportChanges {
    QList<int> buttons;
    QVector<QPair<QString, QStringList>> sections;

    bool isEmpty() const { return buttons.isEmpty() && sections.isEmpty(); }
    // The number of settings changed: a PowerButton and a list count as one each.
    qsizetype count() const;
};

// Sorts a read file into what is imported and what is skipped. Names of sections and values
// are matched without regard to case to those the program reads (core/settings/settingnames.h)
// and to those in the store, and written in that spelling; other names keep the file's.
ImportPlan planImport(const RegistryFile::Document &document);
// Reads a file for import. False with the reason when it cannot be imported at all (it
// cannot be read, is too large or is no registry file). A file refused whole comes back
// with its plan's refusal set.
bool readImportFile(const QString &path, ImportPlan &plan, QString *reason);

// Writes the plan into the store and to disk, and says what that changed. When the store
// cannot be written, it is given back what it held before and false comes back with the
// reason; a refused plan writes nothing and gives its refusal as the reason.
bool applyImport(const ImportPlan &plan, QString *reason, ImportChanges *changes = nullptr);

} // namespace SettingsTransfer
