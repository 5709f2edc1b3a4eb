/*
 * Maps registry-style key calls onto the settings store. Only HKEY_CURRENT_USER keys under the
 * "Software\VB and VBA Program Settings\" prefix are recognised, split into an application name
 * and a section path. CheckRegistryKey gates the other calls. Deleting removes only sections
 * without children. Erasing a tree goes depth first through eraseInner, counting the keys found
 * and deleted.
 */
#include "core/cregistrytool.h"

#include "core/platform/settingsstore.h"

namespace {

// The settings store's place of a key: its application name and section.
struct StorePlace {
    bool valid = false;
    QString app;
    QString section;
};

// The prefix match ignores case and trailing backslashes are dropped. For example
// "…Settings\App\A\B\" gives app "App" and section "A\B". A key naming only an application, or
// another root, stays invalid.
StorePlace place(CRegistryTool::RootKey hKey, const QString &keyName)
{
    static const QString prefix = QStringLiteral("Software\\VB and VBA Program Settings\\");
    StorePlace p;
    if (hKey != CRegistryTool::HKEY_CURRENT_USER || !keyName.startsWith(prefix, Qt::CaseInsensitive))
        return p;
    QString rest = keyName.mid(prefix.size());
    while (rest.endsWith(QLatin1Char('\\')))
        rest.chop(1);
    const qsizetype cut = rest.indexOf(QLatin1Char('\\'));
    p.app = cut < 0 ? rest : rest.left(cut);
    p.section = cut < 0 ? QString() : rest.mid(cut + 1);
    p.valid = !p.app.isEmpty() && !p.section.isEmpty();
    return p;
}

} // namespace

// Returns -1 when the section exists. Every other case, including keys outside the prefix, gives
// ERROR_FILE_NOT_FOUND.
qint32 CRegistryTool::CheckRegistryKey(RootKey hKey, const QString &KeyName) const
{
    const StorePlace p = place(hKey, KeyName);
    if (p.valid && SettingsStore::instance().sectionExists(p.app, p.section))
        return -1;
    return ERROR_FILE_NOT_FOUND;
}

QStringList CRegistryTool::EnumRegistryKeys(RootKey hKey, const QString &KeyName) const
{
    if (CheckRegistryKey(hKey, KeyName) != -1)
        return {};
    const StorePlace p = place(hKey, KeyName);
    return SettingsStore::instance().childSections(p.app, p.section);
}

bool CRegistryTool::DeleteRegistryKey(RootKey hKey, const QString &KeyName)
{
    if (CheckRegistryKey(hKey, KeyName) != -1)
        return false;
    const StorePlace p = place(hKey, KeyName);
    SettingsStore &store = SettingsStore::instance();
    // Refuses a key that still has child sections, so removing a whole tree needs
    // EraseRegistryTree.
    if (!store.childSections(p.app, p.section).isEmpty())
        return false;
    store.remove(p.app, p.section);
    // Success is judged by checking the store again after the removal.
    return !store.sectionExists(p.app, p.section);
}

bool CRegistryTool::EraseRegistryTree(RootKey hKey, const QString &KeyName, qint32 &MaxLevelsErased,
                                      qint32 *TotKeys, qint32 *DelKeys)
{
    if (CheckRegistryKey(hKey, KeyName) != -1)
        return false;
    MaxLevelsErased = 0;
    // The total starts at 1 for the key itself, and each level adds its children. A key with two
    // leaf children gives a total of 3, and true only if all 3 are deleted.
    qint32 tot = 1;
    qint32 del = 0;
    eraseInner(KeyName, 0, MaxLevelsErased, tot, del);
    if (TotKeys)
        *TotKeys = tot;
    if (DelKeys)
        *DelKeys = del;
    // Equal counts mean every key found was deleted, the named key included.
    return tot == del;
}

bool CRegistryTool::EraseRegistryTree(RootKey hKey, const QString &KeyName)
{
    qint32 levels = 0;
    return EraseRegistryTree(hKey, KeyName, levels);
}

// Deletes children first, because DeleteRegistryKey refuses any key that still has children.
bool CRegistryTool::eraseInner(const QString &KeyName, qint32 level, qint32 &maxLevel, qint32 &totKeys,
                               qint32 &delKeys)
{
    const QStringList subKeys = EnumRegistryKeys(HKEY_CURRENT_USER, KeyName);
    if (subKeys.isEmpty()) {
        const bool ok = DeleteRegistryKey(HKEY_CURRENT_USER, KeyName);
        if (ok)
            ++delKeys;
        return ok;
    }
    totKeys += qint32(subKeys.size());
    bool all = true;
    for (const QString &sub : subKeys) {
        // The level counts only when a child's subtree was fully erased. A key with a child that
        // has its own child, all erased, gives MaxLevelsErased 2.
        if (eraseInner(KeyName + QLatin1Char('\\') + sub, level + 1, maxLevel, totKeys, delKeys))
            maxLevel = qMax(maxLevel, level + 1);
        else
            all = false;
    }
    // The key's own deletion raises delKeys but not the return value; EraseRegistryTree compares
    // the counts.
    if (DeleteRegistryKey(HKEY_CURRENT_USER, KeyName))
        ++delKeys;
    return all;
}
