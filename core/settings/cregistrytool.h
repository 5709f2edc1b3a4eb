#pragma once

#include <QString>
#include <QStringList>

// Key operations on the settings store that its value interface lacks: listing sub-keys
// and deleting a key with its sub-keys. Keys are registry-style paths below a root,
// "Software\VB and VBA Program Settings\<application>\<section>\...", mapped onto the
// settings store's application names and sections. The levels above the sections answer
// as the registry would: the root (an empty name) always opens and lists "Software" when
// any store holds values; "Software\VB and VBA Program Settings" lists the applications
// whose store holds values; an application's own key exists while its store holds values
// and lists the store's top sections. The fixed names and the application names are
// matched without regard to case; only an application's keys can be deleted.
class CRegistryTool {
public:
    enum RootKey : qint32 { HKEY_CURRENT_USER = 1 };
    enum : qint32 { ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5 };

    // -1 when the key exists; else an error code (2 when it does not exist).
    qint32 CheckRegistryKey(RootKey hKey, const QString &KeyName) const;
    // The names of the key's direct sub-keys (numbers in numeric order); empty when the
    // key does not exist. An empty KeyName lists the sub-keys of the root.
    QStringList EnumRegistryKeys(RootKey hKey, const QString &KeyName) const;
    // Deletes one key that has no sub-keys; true on success.
    bool DeleteRegistryKey(RootKey hKey, const QString &KeyName);
    // Deletes the key with all its sub-keys, deepest first; true when every key found was
    // deleted. MaxLevelsErased, TotKeys and DelKeys receive the depth and the counts.
    bool EraseRegistryTree(RootKey hKey, const QString &KeyName, qint32 &MaxLevelsErased,
                           qint32 *TotKeys = nullptr, qint32 *DelKeys = nullptr);
    bool EraseRegistryTree(RootKey hKey, const QString &KeyName);

private:
    bool eraseInner(const QString &KeyName, qint32 level, qint32 &maxLevel, qint32 &totKeys,
                    qint32 &delKeys);
};
