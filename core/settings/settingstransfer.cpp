#include "core/settings/settingstransfer.h"

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/settings/cregistrytool.h"
// The settings the Options dialog shows are declared there with their defaults: included
// here, they are declared wherever an export can be made.
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "core/globals.h"
#include "core/platform/appinfo.h"
#include "core/platform/settings/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <map>

namespace SettingsTransfer {

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString kCutInsideLine = QStringLiteral("The file ends inside a line; it may have been cut short. Nothing was imported.");
const QString kPowerButtons = QStringLiteral("PowerButtons");
const QChar kSep = QLatin1Char('\\');

// "Software\VB and VBA Program Settings\Murvane", also before the globals are built.
QString settingsKey()
{
    if (!gSettingsKey.isEmpty())
        return gSettingsKey;
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + AppInfo::exeName();
}

QString join(const QString &section, const QString &part)
{
    return section.isEmpty() ? part : section + kSep + part;
}

// The store's sections as a tree: each section's values and its direct sub-sections.
struct Node {
    QVector<QPair<QString, QString>> values;
    QStringList children;
};

using Tree = std::map<QString, Node>;

// The section's node, made known to its parents (each lists its child once).
Node &nodeOf(Tree &tree, const QString &section)
{
    Node &node = tree[section];
    QString child = section;
    while (!child.isEmpty()) {
        const qsizetype cut = child.lastIndexOf(kSep);
        const QString parent = cut < 0 ? QString() : child.left(cut);
        const QString leaf = child.mid(cut + 1);
        Node &p = tree[parent];
        if (p.children.contains(leaf))
            break;
        p.children.append(leaf);
        child = parent;
    }
    return node;
}

Tree storeTree(const QVector<SettingsStore::Entry> &all)
{
    Tree tree;
    tree[QString()];
    for (const SettingsStore::Entry &e : all)
        nodeOf(tree, e.section).values.append({e.name, e.value});
    return tree;
}

// A value that the store does not hold, with the text the program takes for it, in the
// place where the store would hold it (the store orders a section's values by name).
void addInEffect(Tree &tree, const QString &section, const QString &name, const QString &text)
{
    auto &values = nodeOf(tree, section).values;
    const auto same = [&name](const QPair<QString, QString> &v) { return v.first == name; };
    if (std::any_of(values.cbegin(), values.cend(), same))
        return;
    const auto at = std::lower_bound(values.begin(), values.end(), name,
                                     [](const QPair<QString, QString> &v, const QString &n) { return v.first < n; });
    values.insert(at, {name, text});
}

// The settings as in effect: what the store holds, and for the settings that the Options
// dialog and the PowerButtons show, what the program takes where the store holds nothing:
// each value declared with a default, the lists taken whole (also when empty), and the
// eight PowerButtons with the values of a button never saved.
void addValuesInEffect(Tree &tree, bool pbOnly)
{
    if (!pbOnly) {
        for (const SettingNames::Default &d : SettingNames::defaults())
            addInEffect(tree, d.section, d.name, d.text);
        for (const QString &section : SettingNames::wholeSections())
            nodeOf(tree, section);
    }
    const auto unstored = CPowerButtonMethods::storedValues(CPowerButtonMethods::unstoredButton());
    for (int n = 1; n <= PowerButtonCount; ++n) {
        for (const auto &value : unstored)
            addInEffect(tree, CPowerButtonMethods::buttonSection(n), value.first, value.second);
    }
}

void addKeys(const Tree &tree, const QString &section, QVector<RegistryFile::Key> &keys)
{
    RegistryFile::Key key;
    key.path = settingsKeyFull() + (section.isEmpty() ? QString() : kSep + section);
    const auto it = tree.find(section);
    if (it != tree.end()) {
        for (const auto &v : it->second.values) {
            RegistryFile::Value value;
            value.name = v.first;
            value.text = v.second;
            key.values.append(value);
        }
    }
    keys.append(key);
    if (it != tree.end()) {
        for (const QString &child : it->second.children)
            addKeys(tree, join(section, child), keys);
    }
}

bool isNamePart(const QString &part)
{
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (const QChar c : part) {
        if (c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 127)
            return false;
    }
    return true;
}

// "Button 3" (any case, blanks around the number allowed) gives 3; 0 for anything else.
int buttonNumber(const QString &part)
{
    const QString p = part.simplified();
    if (!p.startsWith(QLatin1String("Button"), Qt::CaseInsensitive))
        return 0;
    const QString number = p.mid(6).trimmed();
    if (number.size() != 1 || number.at(0) < QLatin1Char('1') || number.at(0) > QLatin1Char('8'))
        return 0;
    return number.at(0).digitValue();
}

// A PowerButton's action key: a whole number from 1; 0 for anything else.
int actionNumber(const QString &part)
{
    if (part.isEmpty() || part.size() > 9)
        return 0;
    for (const QChar c : part) {
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    }
    return part.toInt();
}

QString canonicalButtonValue(const QString &name)
{
    static const QStringList names = PBValues::button + PBValues::action;
    for (const QString &known : names) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return name;
}

QString keyText(const RegistryFile::Key &key)
{
    return QStringLiteral("line %1: [%2%3]").arg(key.line).arg(key.remove ? QStringLiteral("-") : QString(), key.path);
}

QString valueText(const RegistryFile::Key &key, const RegistryFile::Value &value)
{
    const QString name = value.unnamed ? QStringLiteral("@") : RegistryFile::quoted(value.name);
    return QStringLiteral("line %1: %2 in [%3]").arg(value.line).arg(name, key.path);
}

// Why a value cannot be imported; empty when it can.
QString refusal(const RegistryFile::Value &value)
{
    using Kind = RegistryFile::Value::Kind;
    switch (value.kind) {
    case Kind::Bad:
        return value.problem;
    case Kind::Delete:
        return QStringLiteral("deleting values is not imported");
    case Kind::Other:
        return QStringLiteral("a %1 value; only text values are imported").arg(value.typeName);
    case Kind::Text:
        break;
    }
    if (value.unnamed)
        return QStringLiteral("the unnamed value is no setting");
    if (!isNamePart(value.name))
        return QStringLiteral("no setting has such a name");
    if (value.text.contains(QChar(0)))
        return QStringLiteral("the text holds a NUL character");
    return QString();
}

// Section and value names matched without regard to case: first to the names the program
// reads (in its spelling), then to those the store holds, then to the first spelling the
// file used. The PowerButton trees are left out: their names are fixed, and an import
// replaces them whole.
class NameMatcher {
public:
    explicit NameMatcher(const QVector<SettingsStore::Entry> &all)
    {
        const QString buttons = kPowerButtons + kSep;
        QString lastSection;
        QString lastLower;
        bool first = true;
        for (const SettingsStore::Entry &e : all) {
            if (e.section.startsWith(buttons))
                continue;
            if (first || e.section != lastSection) {
                first = false;
                lastSection = e.section;
                lastLower = e.section.toLower();
                QString section;
                if (!e.section.isEmpty()) {
                    for (const QString &part : e.section.split(kSep)) {
                        const QString next = join(section, part);
                        m_sections.insert(next.toLower(), next);
                        section = next;
                    }
                }
            }
            m_names.insert(lastLower + kSep + e.name.toLower(), e.name);
        }
    }

    QString section(const QStringList &parts)
    {
        QString resolved;
        for (const QString &part : parts) {
            const QString wanted = join(resolved, part);
            resolved = SettingNames::section(wanted);
            if (resolved.isEmpty()) {
                const auto it = m_sections.constFind(wanted.toLower());
                resolved = it != m_sections.constEnd() ? *it : wanted;
            }
            m_sections.insert(wanted.toLower(), resolved);
        }
        return resolved;
    }

    QString name(const QString &section, const QString &name)
    {
        const QString own = SettingNames::value(section, name);
        if (!own.isEmpty())
            return own;
        const QString key = section.toLower() + kSep + name.toLower();
        const auto it = m_names.constFind(key);
        if (it != m_names.constEnd())
            return *it;
        m_names.insert(key, name);
        return name;
    }

private:
    QHash<QString, QString> m_sections;
    QHash<QString, QString> m_names;
};

struct ButtonImport {
    int firstLine = 0;
    QVector<ImportPlan::Entry> values;
    std::map<int, QVector<ImportPlan::Entry>> actions;
};

// "no Token", "no Token and no Details", "no Token, no Details and no DlgOption"
QString noneOf(const QStringList &names)
{
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += QStringLiteral("no ") + names.at(i);
    }
    return text;
}

// Why a PowerButton tree of the file cannot be imported; empty when it can. A tree is
// imported only whole: its actions numbered 1 to n, each with the three values a save
// writes. A tree that runs to the end of a file cut short may lack its last actions.
QString treeProblem(const ButtonImport &button, bool cutAtItsEnd)
{
    if (button.actions.size() > size_t(CPowerButton::MaxActions)) {
        return QStringLiteral("it has %1 actions, more than the %2 a PowerButton holds")
            .arg(QLocale().toString(qulonglong(button.actions.size())))
            .arg(CPowerButton::MaxActions);
    }
    int expected = 1;
    for (const auto &action : button.actions) {
        if (action.first != expected)
            return QStringLiteral("its action %1 is missing").arg(expected);
        ++expected;
    }
    for (const auto &action : button.actions) {
        QStringList missing;
        for (const QString &name : PBValues::action) {
            const bool found = std::any_of(action.second.cbegin(), action.second.cend(),
                                           [&](const ImportPlan::Entry &e) { return e.name == name; });
            if (!found)
                missing.append(name);
        }
        if (!missing.isEmpty())
            return QStringLiteral("its action %1 has %2").arg(action.first).arg(noneOf(missing));
    }
    if (cutAtItsEnd)
        return QStringLiteral("the file ends inside its tree, which may have been cut short");
    return QString();
}

// The settings in effect (as an export holds them) by section and name.
using StoreValues = QMap<QPair<QString, QString>, QString>;

StoreValues valuesInEffect(const QString &app)
{
    Tree tree = storeTree(SettingsStore::instance().allValues(app));
    addValuesInEffect(tree, false);
    StoreValues values;
    for (const auto &node : tree) {
        for (const auto &value : node.second.values)
            values.insert({node.first, value.first}, value.second);
    }
    return values;
}

ImportChanges changesBetween(const StoreValues &before, const StoreValues &after)
{
    ImportChanges changes;
    const QString buttons = kPowerButtons + kSep;
    QList<QPair<QString, QString>> keys = before.keys() + after.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto &key : std::as_const(keys)) {
        const auto was = before.constFind(key);
        const auto is = after.constFind(key);
        if (was != before.cend() && is != after.cend() && *was == *is)
            continue;
        const QString &section = key.first;
        if (section.startsWith(buttons)) {
            const int n = buttonNumber(section.mid(buttons.size()).section(kSep, 0, 0));
            if (n > 0 && !changes.buttons.contains(n))
                changes.buttons.append(n);
            continue;
        }
        if (changes.sections.isEmpty() || changes.sections.last().first != section)
            changes.sections.append({section, {}});
        if (!SettingNames::isWhole(section))
            changes.sections.last().second.append(key.second);
    }
    std::sort(changes.buttons.begin(), changes.buttons.end());
    return changes;
}

} // namespace

QString settingsKeyFull()
{
    return kRoot + kSep + settingsKey();
}

QVector<RegistryFile::Key> exportKeys(bool pbOnly)
{
    Tree tree = storeTree(SettingsStore::instance().allValues(Settings::appName()));
    addValuesInEffect(tree, pbOnly);
    for (auto &node : tree)
        SettingsStore::sortSections(node.second.children);
    QVector<RegistryFile::Key> keys;
    addKeys(tree, pbOnly ? kPowerButtons : QString(), keys);
    return keys;
}

QByteArray exportBytes(bool pbOnly)
{
    return RegistryFile::write(exportKeys(pbOnly));
}

ImportPlan planImport(const RegistryFile::Document &document)
{
    ImportPlan plan;
    if (document.endsInsideLine) {
        plan.refusal = kCutInsideLine;
        return plan;
    }
    plan.mayBeCutShort = !document.endsWithEmptyLine;
    plan.skipped = document.problems;
    const QString app = Settings::appName();
    NameMatcher matcher(SettingsStore::instance().allValues(app));
    const QStringList own = settingsKeyFull().split(kSep);
    std::map<int, ButtonImport> buttons;
    // The PowerButton whose tree holds the file's last key (0: none).
    int lastButton = 0;

    for (const RegistryFile::Key &key : document.keys) {
        lastButton = 0;
        if (key.remove) {
            plan.skipped.append(keyText(key) + QStringLiteral(": deleting keys is not imported"));
            continue;
        }
        QStringList parts = key.path.split(kSep);
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        bool inside = parts.size() >= own.size();
        for (qsizetype i = 0; inside && i < own.size(); ++i)
            inside = parts.at(i).compare(own.at(i), Qt::CaseInsensitive) == 0;
        if (!inside) {
            plan.skipped.append(keyText(key) + QStringLiteral(": outside the settings of ") + AppInfo::title());
            continue;
        }
        const QStringList section = parts.mid(own.size());
        bool named = true;
        for (const QString &part : section)
            named = named && isNamePart(part);
        if (!named) {
            plan.skipped.append(keyText(key) + QStringLiteral(": no section of the settings has such a name"));
            continue;
        }

        // Values of the key that can be imported; the others are said.
        QVector<const RegistryFile::Value *> accepted;
        for (const RegistryFile::Value &value : key.values) {
            const QString why = refusal(value);
            if (why.isEmpty())
                accepted.append(&value);
            else
                plan.skipped.append(valueText(key, value) + QStringLiteral(": ") + why);
        }

        if (section.isEmpty() || (section.size() == 1 && section.at(0).compare(kPowerButtons, Qt::CaseInsensitive) == 0)) {
            for (const RegistryFile::Value *value : accepted)
                plan.skipped.append(valueText(key, *value) + QStringLiteral(": the settings hold no value here"));
            continue;
        }

        if (section.at(0).compare(kPowerButtons, Qt::CaseInsensitive) == 0) {
            const int n = buttonNumber(section.at(1));
            lastButton = n;
            const int action = section.size() == 3 ? actionNumber(section.at(2)) : 0;
            if (n == 0 || section.size() > 3 || (section.size() == 3 && action == 0)) {
                plan.skipped.append(keyText(key) + QStringLiteral(": not a part of PowerButtons 1 to 8"));
                continue;
            }
            ButtonImport &button = buttons[n];
            if (button.firstLine == 0)
                button.firstLine = key.line;
            const QString buttonSection = kPowerButtons + QStringLiteral("\\Button ") + QString::number(n);
            const QString target = action ? buttonSection + kSep + QString::number(action) : buttonSection;
            QVector<ImportPlan::Entry> &into = action ? button.actions[action] : button.values;
            for (const RegistryFile::Value *value : accepted)
                into.append({target, canonicalButtonValue(value->name), value->text});
            continue;
        }

        const QString resolved = matcher.section(section);
        if (SettingNames::isWhole(resolved) && !plan.lists.contains(resolved))
            plan.lists.append(resolved);
        for (const RegistryFile::Value *value : accepted)
            plan.entries.append({resolved, matcher.name(resolved, value->name), value->text});
    }

    for (auto &b : buttons) {
        const ButtonImport &button = b.second;
        const QString problem = treeProblem(button, plan.mayBeCutShort && b.first == lastButton);
        if (!problem.isEmpty()) {
            plan.skippedButtons.append({b.first, button.firstLine, problem});
            continue;
        }
        plan.buttons.append(b.first);
        plan.buttonActions.insert(b.first, int(button.actions.size()));
        plan.entries += button.values;
        for (const auto &action : button.actions)
            plan.entries += action.second;
    }
    return plan;
}

bool readImportFile(const QString &path, ImportPlan &plan, QString *reason)
{
    plan = ImportPlan();
    QFile file(path);
    const QFileInfo info(path);
    if (info.isFile() && info.size() > MaxImportBytes) {
        if (reason)
            *reason = QStringLiteral("it is too large for a settings file (%1 bytes; at most %2)")
                          .arg(QLocale().toString(info.size()), QLocale().toString(MaxImportBytes));
        return false;
    }
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = info.isFile() ? file.errorString() : QStringLiteral("it is not a file that can be read");
        return false;
    }
    // A file that grows while it is read is cut at the limit, and then is no registry file.
    const QByteArray bytes = file.read(MaxImportBytes + 1);
    if (bytes.size() > MaxImportBytes) {
        if (reason)
            *reason = QStringLiteral("it is too large for a settings file");
        return false;
    }
    RegistryFile::Document document;
    if (!RegistryFile::read(bytes, document, reason))
        return false;
    plan = planImport(document);
    return true;
}

qsizetype ImportChanges::count() const
{
    qsizetype n = buttons.size();
    for (const auto &section : sections)
        n += section.second.isEmpty() ? 1 : section.second.size();
    return n;
}

qsizetype ImportPlan::listEntries(const QString &list) const
{
    return std::count_if(entries.cbegin(), entries.cend(), [&list](const Entry &e) { return e.section == list; });
}

bool applyImport(const ImportPlan &plan, QString *reason, ImportChanges *changes)
{
    if (!plan.refusal.isEmpty()) {
        if (reason)
            *reason = plan.refusal;
        return false;
    }
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    const SettingsStore::Snapshot before = store.snapshot(app);
    const StoreValues valuesBefore = valuesInEffect(app);

    // What the file replaces whole (PowerButton trees, lists) loses the values the file
    // does not hold; each value of the file is then written.
    QStringList whole = plan.lists;
    for (const int n : plan.buttons)
        whole.append(CPowerButtonMethods::buttonSection(n));
    QSet<QPair<QString, QString>> written;
    for (const ImportPlan::Entry &entry : plan.entries)
        written.insert({entry.section, entry.name});
    for (const SettingsStore::Entry &e : store.allValues(app)) {
        const bool replaced = std::any_of(whole.cbegin(), whole.cend(), [&e](const QString &section) {
            return e.section == section || e.section.startsWith(section + kSep);
        });
        if (replaced && !written.contains({e.section, e.name}))
            store.remove(app, e.section, e.name);
    }
    for (const ImportPlan::Entry &entry : plan.entries)
        store.save(app, entry.section, entry.name, entry.value, SettingsStore::Write::Always);
    QString why;
    if (store.sync(app, &why)) {
        if (changes)
            *changes = changesBetween(valuesBefore, valuesInEffect(app));
        return true;
    }

    // The file on disk was not replaced: the store takes back what it held.
    store.restore(before);
    if (reason)
        *reason = QStringLiteral("the settings file %1 could not be written: %2").arg(store.fileName(app), why);
    return false;
}

} // namespace SettingsTransfer
