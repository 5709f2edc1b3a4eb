/*
 * Answers registry-style key questions from the settings store, for the current-user root only.
 * place() turns a backslash path into a StorePlace level. The Root, Software and VB settings
 * levels are made up from which applications hold values, while the Application and Section levels
 * map onto the store's application names and sections. exists() and children() answer for a place.
 * DeleteRegistryKey removes only a leaf Application or Section key, and EraseRegistryTree recurses
 * through eraseInner, deleting sub-keys before their parent and counting the keys found and
 * deleted.
 */
#include "core/settings/cregistrytool.h"

#include "core/platform/settings/settingsstore.h"

namespace {

// The registry path of the settings store, as its three fixed levels below the root.
const QString kSoftware = QStringLiteral("Software");
const QString kVbSettings = QStringLiteral("VB and VBA Program Settings");

// The place of a key in the settings store: the levels down to the application names are
// made up from the stores there are; below them come the store's sections.
struct StorePlace {
    // None marks a path outside the store or under another root.
    enum class Level { None, Root, Software, VbSettings, Application, Section };
    Level level = Level::None;
    QString app;
    QString section;
};

// For example, "Software\VB and VBA Program Settings\App\A\B" gives level Section, App's name as
// applicationName gives it, and section "A\B".
StorePlace place(CRegistryTool::RootKey hKey, const QString &keyName)
{
    StorePlace p;
    // Any root other than HKEY_CURRENT_USER gives None.
    if (hKey != CRegistryTool::HKEY_CURRENT_USER)
        return p;
    QStringList parts = keyName.split(QLatin1Char('\\'));
    // Trailing backslashes are dropped, so "Software\" is "Software"; an empty name splits to one
    // empty part, is left with no parts and so means the root.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    // A doubled backslash inside the path leaves an empty part and gives None.
    if (parts.contains(QString()))
        return p;
    if (parts.isEmpty()) {
        p.level = StorePlace::Level::Root;
        return p;
    }
    if (parts.at(0).compare(kSoftware, Qt::CaseInsensitive) != 0)
        return p;
    if (parts.size() == 1) {
        p.level = StorePlace::Level::Software;
        return p;
    }
    if (parts.at(1).compare(kVbSettings, Qt::CaseInsensitive) != 0)
        return p;
    if (parts.size() == 2) {
        p.level = StorePlace::Level::VbSettings;
        return p;
    }
    // Application names are matched without regard to case, as the registry matches names.
    p.app = SettingsStore::instance().applicationName(parts.at(2));
    if (parts.size() == 3) {
        p.level = StorePlace::Level::Application;
        return p;
    }
    p.level = StorePlace::Level::Section;
    // Everything below the application is rejoined as one section path.
    p.section = parts.mid(3).join(QLatin1Char('\\'));
    return p;
}

// True when at least one application's store holds values; applications without values do not
// count.
bool anyStore()
{
    const SettingsStore &store = SettingsStore::instance();
    for (const QString &app : store.applications()) {
        if (store.hasValues(app))
            return true;
    }
    return false;
}

bool exists(const StorePlace &p)
{
    const SettingsStore &store = SettingsStore::instance();
    switch (p.level) {
    case StorePlace::Level::None:
        return false;
    case StorePlace::Level::Root:
        // The root always exists, even with no stores.
        return true;
    case StorePlace::Level::Software:
    case StorePlace::Level::VbSettings:
        // Software and the VB settings level exist only while some store holds values.
        return anyStore();
    case StorePlace::Level::Application:
        return store.hasValues(p.app);
    case StorePlace::Level::Section:
        return store.sectionExists(p.app, p.section);
    }
    return false;
}

QStringList children(const StorePlace &p)
{
    const SettingsStore &store = SettingsStore::instance();
    switch (p.level) {
    case StorePlace::Level::Root:
        // The root lists Software only while some store holds values.
        return anyStore() ? QStringList {kSoftware} : QStringList {};
    case StorePlace::Level::Software:
        return {kVbSettings};
    case StorePlace::Level::VbSettings: {
        QStringList apps;
        for (const QString &app : store.applications()) {
            if (store.hasValues(app))
                apps.append(app);
        }
        return apps;
    }
    case StorePlace::Level::Application:
        // An empty section asks for the application's top sections.
        return store.childSections(p.app, QString());
    case StorePlace::Level::Section:
        return store.childSections(p.app, p.section);
    case StorePlace::Level::None:
        break;
    }
    return {};
}

} // namespace

qint32 CRegistryTool::CheckRegistryKey(RootKey hKey, const QString &KeyName) const
{
    // -1 means the key exists; ERROR_ACCESS_DENIED is never returned here.
    return exists(place(hKey, KeyName)) ? -1 : ERROR_FILE_NOT_FOUND;
}

QStringList CRegistryTool::EnumRegistryKeys(RootKey hKey, const QString &KeyName) const
{
    const StorePlace p = place(hKey, KeyName);
    if (!exists(p))
        return {};
    return children(p);
}

bool CRegistryTool::DeleteRegistryKey(RootKey hKey, const QString &KeyName)
{
    const StorePlace p = place(hKey, KeyName);
    // Only the store's own keys can go; the levels above them are made up from the stores.
    if ((p.level != StorePlace::Level::Application && p.level != StorePlace::Level::Section) || !exists(p))
        return false;
    // A key with sub-keys is refused; eraseInner removes the children first.
    if (!children(p).isEmpty())
        return false;
    SettingsStore &store = SettingsStore::instance();
    store.remove(p.app, p.section);
    // Success is judged by the key being gone afterwards.
    return !exists(p);
}

bool CRegistryTool::EraseRegistryTree(RootKey hKey, const QString &KeyName, qint32 &MaxLevelsErased,
                                      qint32 *TotKeys, qint32 *DelKeys)
{
    // A missing key gives false before the out parameters are touched, so MaxLevelsErased keeps
    // its old value.
    if (CheckRegistryKey(hKey, KeyName) != -1)
        return false;
    MaxLevelsErased = 0;
    // The count starts at 1 for the key itself.
    qint32 tot = 1;
    qint32 del = 0;
    eraseInner(KeyName, 0, MaxLevelsErased, tot, del);
    if (TotKeys)
        *TotKeys = tot;
    if (DelKeys)
        *DelKeys = del;
    // For a key with two leaf sub-keys, tot is 1 + 2 = 3, and deleting both leaves and then the
    // parent gives del 3, so the result is true with MaxLevelsErased 1. The root always exists and
    // cannot be deleted, so erasing it always gives false.
    return tot == del;
}

bool CRegistryTool::EraseRegistryTree(RootKey hKey, const QString &KeyName)
{
    qint32 levels = 0;
    return EraseRegistryTree(hKey, KeyName, levels);
}

bool CRegistryTool::eraseInner(const QString &KeyName, qint32 level, qint32 &maxLevel, qint32 &totKeys,
                               qint32 &delKeys)
{
    // A key without sub-keys is deleted directly and counts only when that works.
    const QStringList subKeys = EnumRegistryKeys(HKEY_CURRENT_USER, KeyName);
    if (subKeys.isEmpty()) {
        const bool ok = DeleteRegistryKey(HKEY_CURRENT_USER, KeyName);
        if (ok)
            ++delKeys;
        return ok;
    }
    totKeys += qint32(subKeys.size());
    bool all = true;
    // Avoids a doubled backslash; an empty KeyName (the root) is joined to its sub-keys without a
    // separator.
    const QString parent = KeyName.endsWith(QLatin1Char('\\')) || KeyName.isEmpty() ? KeyName : KeyName + QLatin1Char('\\');
    for (const QString &sub : subKeys) {
        // The depth is raised only for sub-trees erased in full.
        if (eraseInner(parent + sub, level + 1, maxLevel, totKeys, delKeys))
            maxLevel = qMax(maxLevel, level + 1);
        else
            all = false;
    }
    // A key of the store without values of its own is gone with its last sub-key.
    if (CheckRegistryKey(HKEY_CURRENT_USER, KeyName) != -1 || DeleteRegistryKey(HKEY_CURRENT_USER, KeyName))
        ++delKeys;
    // The result reflects only the sub-trees; whether the parent went shows only in delKeys, which
    // EraseRegistryTree compares with totKeys.
    return all;
}
