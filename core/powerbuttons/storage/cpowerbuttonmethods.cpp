/*
 * Stores a PowerButton in the settings store, reads it back, and tracks whether another program
 * may have changed a stored button since. storedValues and storedForm give the flat (name, text)
 * pairs that SavePBSettings writes, with each action's values under a numbered sub-section.
 * ReadPBSettings reads each value through StoredButtonReader, falls back to unstoredButton's
 * defaults and gathers the problems into one report. Both calls record the store's outside-change
 * count for the index in m_readAt, and changedElsewhere compares against it later.
 */
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"

#include "core/powerbuttons/storage/storedbuttonreader.h"

#include "core/settings/cregistrytool.h"
#include "core/settings/settingsflush.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"

CPowerButtonMethods gPBMethods;

namespace {

const QString kModule = QStringLiteral("CPowerButtonMethods");

QString boolText(bool value)
{
    // Booleans are written as "True" or "False".
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The registry-style key of the settings, also when the globals are not built yet.
QString settingsKey()
{
    // While gSettingsKey is still empty, the key is built from the executable's name under the
    // registry-style path.
    if (!gSettingsKey.isEmpty())
        return gSettingsKey;
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + AppInfo::exeName();
}

} // namespace

QString CPowerButtonMethods::buttonSection(qint32 lIndex)
{
    // Index 3 gives "PowerButtons\Button 3".
    return QStringLiteral("PowerButtons\\Button ") + QString::number(lIndex);
}

CPowerButton CPowerButtonMethods::unstoredButton()
{
    CPowerButton button;
    button.setName(CPowerButton::newButtonName());
    // Every other value keeps whatever a default-constructed CPowerButton holds.
    button.setIconFontSize(16);
    return button;
}

QVector<QPair<QString, QString>> CPowerButtonMethods::storedValues(const CPowerButton &oButton)
{
    return {{PBValues::Name, oButton.Name()},
            {PBValues::FontName, oButton.IconFontName()},
            {PBValues::FontSize, Vb::str(oButton.IconFontSize())},
            {PBValues::Bold, boolText(oButton.IconFontBold())},
            {PBValues::Italic, boolText(oButton.IconFontItalic())},
            {PBValues::Text, oButton.IconText()},
            {PBValues::X, Vb::str(oButton.IconX())},
            {PBValues::Y, Vb::str(oButton.IconY())}};
}

QVector<QPair<QString, QString>> CPowerButtonMethods::storedForm(const CPowerButton &oButton)
{
    QVector<QPair<QString, QString>> form = storedValues(oButton);
    // Actions are numbered from 1. An action that comes back null still writes an empty token,
    // empty details and DlgOption "0", so each action always has all three values. Action 2 gives
    // "2\Token", "2\Details" and "2\DlgOption".
    for (qint32 i = 1; i <= oButton.Count(); ++i) {
        const CActionPtr action = oButton.Item(i);
        const QString sub = QString::number(i) + QLatin1Char('\\');
        form.append({sub + PBValues::Token, action ? action->Token() : QString()});
        form.append({sub + PBValues::Details, action ? action->Details() : QString()});
        form.append({sub + PBValues::DlgOption, QString::number(action ? action->DlgOption() : 0)});
    }
    return form;
}

void CPowerButtonMethods::noteRead(qint32 lIndex)
{
    m_readAt.insert(lIndex, SettingsStore::instance().outsideChanges(Settings::appName()));
}

bool CPowerButtonMethods::changedElsewhere(qint32 lIndex) const
{
    const auto read = m_readAt.constFind(lIndex);
    // An index that was never read or saved here counts as changed.
    return read == m_readAt.cend() || SettingsStore::instance().outsideChanges(Settings::appName()) != *read;
}

void CPowerButtonMethods::SavePBSettings(const CPowerButton &oButton, qint32 lIndex)
{
    // Saved whole: the file holds this button from here on.
    noteRead(lIndex);
    try {
        DeletePBSetting(lIndex);
        SettingsStore &store = SettingsStore::instance();
        const QString app = Settings::appName();
        const QString section = buttonSection(lIndex);
        // Replaced whole in the file as it is at the write, also where another program gave
        // the button actions that this program never read.
        store.remove(app, section);
        for (const auto &[name, text] : storedForm(oButton)) {
            // "2\Token" is written to the section "...\Button n\2" under the key "Token". A name
            // without a backslash gives cut -1, so it goes to the button's own section, and mid(0)
            // is the whole name.
            const qsizetype cut = name.lastIndexOf(QLatin1Char('\\'));
            store.save(app, cut < 0 ? section : section + QLatin1Char('\\') + name.left(cut), name.mid(cut + 1), text);
        }
        // A file that cannot be written is reported; the button stays saved in memory.
        SettingsFlush::flush(app, kModule, QStringLiteral("SavePBSettings"));
    } catch (const VbError &e) {
        // A VbError from the deletion or from any write is reported, and the rest of the save is
        // skipped; m_readAt has already been updated.
        Gen_Procs::reportError(kModule, QStringLiteral("SavePBSettings"), e);
    }
}

bool CPowerButtonMethods::ReadPBSettings(CPowerButton &oButton, qint32 lIndex)
{
    // Noted first: a change another program makes while it is read shows as a change since.
    noteRead(lIndex);
    // Each value on its own: one that cannot be used is noted and its default taken, and
    // the rest of the button is still read.
    StoredButtonReader stored(lIndex);
    // Each value uses these defaults twice: as the reader's default and as the fallback when the
    // reader gives nothing.
    const CPowerButton unstored = unstoredButton();
    try {
        const QString name = stored.text(PBValues::Name, unstored.Name()).value_or(unstored.Name());
        oButton.setName(name);
        stored.setButtonName(name);
        oButton.setIconFontName(stored.text(PBValues::FontName, unstored.IconFontName()).value_or(unstored.IconFontName()));
        double size = stored.number(PBValues::FontSize, unstored.IconFontSize()).value_or(unstored.IconFontSize());
        // A stored size of 0 counts as missing and falls back to 16.
        if (size == 0)
            size = unstored.IconFontSize();
        oButton.setIconFontSize(size);
        oButton.setIconFontBold(stored.truth(PBValues::Bold, unstored.IconFontBold()).value_or(unstored.IconFontBold()));
        oButton.setIconFontItalic(
            stored.truth(PBValues::Italic, unstored.IconFontItalic()).value_or(unstored.IconFontItalic()));
        QString text = stored.text(PBValues::Text, unstored.IconText()).value_or(unstored.IconText());
        // A symbol such as "ABCD" is noted as an invalid property value and replaced by the
        // default text.
        if (text.size() > 3) {
            stored.noteUnusable(PBValues::Text, text, QStringLiteral("which is longer than 3 characters"),
                                QStringLiteral("\"\""), Vb::errInvalidPropertyValue);
            text = unstored.IconText();
        }
        oButton.setIconText(text);
        oButton.setIconX(stored.number(PBValues::X, unstored.IconX()).value_or(unstored.IconX()));
        oButton.setIconY(stored.number(PBValues::Y, unstored.IconY()).value_or(unstored.IconY()));

        CRegistryTool registry;
        const QString section = buttonSection(lIndex);
        // The actions are the sub-keys found under the button's key. k counts their position in
        // that list, not their names, so sub-keys "1", "2" and "5" become actions 1, 2 and 3.
        QStringList subKeys = registry.EnumRegistryKeys(CRegistryTool::HKEY_CURRENT_USER,
                                                        settingsKey() + QLatin1Char('\\') + section);
        if (subKeys.size() > CPowerButton::MaxActions) {
            stored.noteTooManyActions(subKeys.size());
            // Sub-keys beyond MaxActions are dropped from the end after the excess is noted.
            subKeys.resize(CPowerButton::MaxActions);
        }
        // A value missing from an action keeps the one read for the action before.
        QString token;
        QString details;
        qint32 dlgOption = 0;
        qint32 k = 0;
        for (const QString &sub : std::as_const(subKeys)) {
            ++k;
            const StoredButtonReader::Place at {sub, k};
            if (const auto value = stored.text(PBValues::Token, QString(), at))
                token = *value;
            if (const auto value = stored.text(PBValues::Details, QString(), at))
                details = *value;
            if (const auto value = stored.whole(PBValues::DlgOption, 0, at))
                dlgOption = *value;
            // An unknown token gets the "toolNULL" tool, so the action is still added and its
            // place kept.
            CToolPtr tool = gTools.Item(token);
            const bool unknown = !tool;
            if (unknown) {
                tool = gTools.Item(QStringLiteral("toolNULL"));
                // A token that could not be read is in the report already.
                if (!stored.isNoted(PBValues::Token, at)) {
                    msgBox(Gen_Procs::fnMsg(QStringLiteral("A tool with the token '%0' was found in PowerButton %1 '%2'.\r\n"
                                                           "This tool does not exist: it was probably deleted from Tools.dat.\r\n"
                                                           "It will be skipped"),
                                            {token, QString::number(lIndex), oButton.Name()}),
                           Msg::Buttons::OK, Msg::Icon::Information);
                }
            }
            const CActionPtr action = modFactory::NewAction(tool, dlgOption, details);
            // The token is kept for the next save, so the action works again once its tool is back.
            if (unknown)
                action->setUnknownToken(token);
            // Each action is added at its position k.
            oButton.Add(action, k);
        }
    } catch (const VbError &e) {
        // A VbError stops the read where it happened; the values and actions already set stay on
        // the button.
        Gen_Procs::reportError(kModule, QStringLiteral("ReadPBSettings"), e);
    }
    // Problems noted by the reader are reported once, also after a VbError.
    stored.report(kModule, QStringLiteral("ReadPBSettings"));
    // A button with no action sub-keys gives false even though its own values were filled in.
    return oButton.Count() > 0;
}

void CPowerButtonMethods::DeletePBSetting(qint32 lIndex)
{
    try {
        CRegistryTool registry;
        registry.EraseRegistryTree(CRegistryTool::HKEY_CURRENT_USER,
                                   settingsKey() + QLatin1Char('\\') + buttonSection(lIndex));
    } catch (const VbError &e) {
        // A failed erase is reported here and does not stop the save that called it.
        Gen_Procs::reportError(kModule, QStringLiteral("DeletePBSetting"), e);
    }
}
