/*
 * Saves, reads and erases one PowerButton's settings through the settings store, under a section
 * named by the button's number with one numbered subsection per action. Saving first erases the
 * section's whole registry tree, so that no action subsection left from a longer earlier list
 * survives; it then writes the button's values and each action's token, details and dialog option,
 * and flushes. Reading fills a given button from the same values and finds the action subsections
 * by enumerating registry keys. Save, read and delete each catch a VbError and report it instead
 * of passing it on.
 */
#include "core/powerbuttons/cpowerbuttonmethods.h"

#include "core/settings/cregistrytool.h"
#include "core/settings/settingsflush.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/appinfo.h"
#include "core/platform/services/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"

CPowerButtonMethods gPBMethods;

namespace {

const QString kModule = QStringLiteral("CPowerButtonMethods");

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The registry-style key of the settings, also when the globals are not built yet.
QString settingsKey()
{
    // Without the global key, the path is built from the executable's name under the VB program
    // settings root.
    if (!gSettingsKey.isEmpty())
        return gSettingsKey;
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + AppInfo::exeName();
}

} // namespace

QString CPowerButtonMethods::buttonSection(qint32 lIndex)
{
    // Button 3 gives "PowerButtons\Button 3"; its actions go under "PowerButtons\Button 3\1" and
    // so on.
    return QStringLiteral("PowerButtons\\Button ") + QString::number(lIndex);
}

void CPowerButtonMethods::SavePBSettings(const CPowerButton &oButton, qint32 lIndex)
{
    try {
        // DeletePBSetting catches and reports its own errors, so a failed erase does not stop the
        // writes below.
        DeletePBSetting(lIndex);
        SettingsStore &store = SettingsStore::instance();
        const QString app = Settings::appName();
        const QString section = buttonSection(lIndex);
        store.save(app, section, QStringLiteral("Name"), oButton.Name());
        store.save(app, section, QStringLiteral("FontName"), oButton.IconFontName());
        store.save(app, section, QStringLiteral("FontSize"), Vb::str(oButton.IconFontSize()));
        // The "True"/"False" text is what ReadPBSettings passes to Vb::CBool.
        store.save(app, section, QStringLiteral("Bold"), boolText(oButton.IconFontBold()));
        store.save(app, section, QStringLiteral("Italic"), boolText(oButton.IconFontItalic()));
        store.save(app, section, QStringLiteral("Text"), oButton.IconText());
        store.save(app, section, QStringLiteral("X"), Vb::str(oButton.IconX()));
        store.save(app, section, QStringLiteral("Y"), Vb::str(oButton.IconY()));
        // Positions run from 1, so the subsections are numbered 1 to Count in list order.
        for (qint32 i = 1; i <= oButton.Count(); ++i) {
            const CActionPtr action = oButton.Item(i);
            const QString sub = section + QLatin1Char('\\') + QString::number(i);
            // An action without a tool stores an empty token.
            store.save(app, sub, QStringLiteral("Token"),
                       action && action->Tool() ? action->Tool()->Token() : QString());
            store.save(app, sub, QStringLiteral("Details"), action ? action->Details() : QString());
            store.save(app, sub, QStringLiteral("DlgOption"),
                       QString::number(action ? action->DlgOption() : 0));
        }
        // A file that cannot be written is reported; the button stays saved in memory.
        SettingsFlush::flush(app, kModule, QStringLiteral("SavePBSettings"));
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, QStringLiteral("SavePBSettings"), e);
    }
}

bool CPowerButtonMethods::ReadPBSettings(CPowerButton &oButton, qint32 lIndex)
{
    try {
        SettingsStore &store = SettingsStore::instance();
        const QString app = Settings::appName();
        const QString section = buttonSection(lIndex);
        auto get = [&](const QString &key, const QString &def) { return store.get(app, section, key, def); };

        oButton.setName(get(QStringLiteral("Name"), CPowerButton::newButtonName()));
        oButton.setIconFontName(get(QStringLiteral("FontName"), QString()));
        // A missing size reads as 16, and a stored 0 is also taken as 16.
        double size = Vb::CDbl(get(QStringLiteral("FontSize"), QStringLiteral("16")));
        if (size == 0)
            size = 16;
        oButton.setIconFontSize(size);
        oButton.setIconFontBold(Vb::CBool(get(QStringLiteral("Bold"), QStringLiteral("False"))));
        oButton.setIconFontItalic(Vb::CBool(get(QStringLiteral("Italic"), QStringLiteral("False"))));
        oButton.setIconText(get(QStringLiteral("Text"), QString()));
        oButton.setIconX(Vb::CDbl(get(QStringLiteral("X"), QStringLiteral("0"))));
        oButton.setIconY(Vb::CDbl(get(QStringLiteral("Y"), QStringLiteral("0"))));

        CRegistryTool registry;
        // The action subsections are found by listing the registry subkeys of the section under
        // the settings key, not through the store.
        const QStringList subKeys = registry.EnumRegistryKeys(
            CRegistryTool::HKEY_CURRENT_USER, settingsKey() + QLatin1Char('\\') + section);
        QString token;
        QString details;
        qint32 dlgOption = 0;
        qint32 k = 0;
        for (const QString &sub : subKeys) {
            const auto values = store.values(app, section + QLatin1Char('\\') + sub);
            for (const auto &v : values) {
                if (v.first == QLatin1String("Token"))
                    token = v.second;
                else if (v.first == QLatin1String("Details"))
                    details = v.second;
                else if (v.first == QLatin1String("DlgOption"))
                    dlgOption = Vb::CLng(v.second);
            }
            // An unknown token falls back to the "toolNULL" tool after a message, so the action is
            // still added with its details.
            CToolPtr tool = gTools.Item(token);
            if (!tool) {
                tool = gTools.Item(QStringLiteral("toolNULL"));
                msgBox(Gen_Procs::fnMsg(QStringLiteral("A tool with the token '%0' was found in PowerButton %1 '%2'.\r\n"
                                                       "This tool does not exist: it was probably deleted from Tools.dat.\r\n"
                                                       "It will be skipped"),
                                        {token, QString::number(lIndex), oButton.Name()}),
                       Msg::Buttons::OK, Msg::Icon::Information);
            }
            ++k;
            // k counts from 1: into an empty button each action appends in enumeration order, but
            // if the button already holds actions, the kth one is replaced instead.
            oButton.Add(modFactory::NewAction(tool, dlgOption, details), k);
        }
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, QStringLiteral("ReadPBSettings"), e);
    }
    // After a caught error this still reports whether any action was read before it.
    return oButton.Count() > 0;
}

void CPowerButtonMethods::DeletePBSetting(qint32 lIndex)
{
    try {
        CRegistryTool registry;
        // Erases the section and every action subsection below it.
        registry.EraseRegistryTree(CRegistryTool::HKEY_CURRENT_USER,
                                   settingsKey() + QLatin1Char('\\') + buttonSection(lIndex));
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, QStringLiteral("DeletePBSetting"), e);
    }
}
