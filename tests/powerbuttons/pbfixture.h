/*
 * Gives each test fresh settings, a fixed tool catalogue and PowerButtons loaded from storage. The
 * constructor points the config and data directories at a temporary folder. It then reloads the
 * settings store and rebuilds the globals, and only after that fills gTools and reads the buttons.
 * store writes a button through gPBMethods, and stored and storedName read the raw settings back.
 * gPowerButtons changes only when readButtons runs again.
 */
#pragma once

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "powerbuttons/dialogs/actionsettingseditors.h"

#include <QTemporaryDir>

// Settings in a folder of their own, a small tool catalogue, eight PowerButtons read from
// the store, scripted message boxes and modal showings, silent sounds.
struct PBFixture {
    PBFixture()
    {
        // Both directories point at one temporary folder, which QTemporaryDir removes with the
        // fixture, so nothing a test writes outlives it.
        qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
        SettingsStore::instance().reload();
        Globals::buildConstants();
        // The catalogue is emptied before refilling, so tools from an earlier fixture never
        // remain.
        gTools.clear();
        group(QStringLiteral("Case"));
        tool(QStringLiteral("ccUPP"), QStringLiteral("UPPER CASE"), false);
        tool(QStringLiteral("ccLOW"), QStringLiteral("lower case"), false);
        group(QStringLiteral("Edit & decode"));
        tool(QStringLiteral("edSRC"), QStringLiteral("Search"), true);
        tool(QStringLiteral("edREP"), QStringLiteral("Replace"), true);
        group(QStringLiteral("Format"));
        tool(QStringLiteral("foTRA"), QStringLiteral("Trim trailing space"), false);
        tool(QStringLiteral("foIND"), QStringLiteral("Indent"), true);
        tool(QStringLiteral("foWRP"), QStringLiteral("Word wrap"), true);
        tool(QStringLiteral("foCOL"), QStringLiteral("Columns"), true); // no settings editor
        group(QStringLiteral("Selection"));
        tool(QStringLiteral("pbALL"), QStringLiteral("Select all"), false);
        tool(QStringLiteral("pbPBT"), QStringLiteral("Run PowerButton"), true);
        // The NULL tool is keyed as toolNULL rather than by its token.
        gTools.Add(modFactory::NewTool(QStringLiteral("NULL"), QStringLiteral("toolNULL"), QString(), false),
                   QStringLiteral("toolNULL"));
        // reset also runs on teardown, so editors a test registered never reach the next fixture.
        ActionSettingsEditors::reset();
        readButtons();
    }
    ~PBFixture() { ActionSettingsEditors::reset(); }

    static void group(const QString &name)
    {
        // Every group shares the token ">" and is keyed as ">" plus its name, so a group key
        // cannot clash with a tool token such as ccUPP.
        gTools.Add(modFactory::NewTool(name, QStringLiteral(">"), QString(), false), QStringLiteral(">") + name);
    }
    static void tool(const QString &token, const QString &name, bool gotDialog)
    {
        gTools.Add(modFactory::NewTool(name, token, QString(), gotDialog), token);
    }

    // The eight buttons read from the store, as start-up reads them.
    static void readButtons()
    {
        gPowerButtons.clear();
        // Numbers run from 1 to PowerButtonCount inclusive, and every button is read fresh from
        // the store, whether or not store ever wrote it.
        for (int n = 1; n <= PowerButtonCount; ++n) {
            auto button = std::make_shared<CPowerButton>();
            gPBMethods.ReadPBSettings(*button, n);
            gPowerButtons.Add(button, n);
        }
    }

    // A stored button: actions as "token" or "token|option|details".
    static void store(int number, const QString &name, const QStringList &actions)
    {
        CPowerButton button;
        button.setName(name);
        for (const QString &a : actions) {
            // For example, "edSRC|2|x" gives token edSRC, option 2 and details x. A bare "ccUPP"
            // gives option 0 and, through value(2), empty details.
            const QStringList parts = a.split(QLatin1Char('|'));
            const CToolPtr tool = gTools.Item(parts.at(0));
            // A token missing from the catalogue gets a throwaway tool whose name and token are
            // the token itself, so stored data can name tools the catalogue lacks.
            button.Add(modFactory::NewAction(tool ? tool : modFactory::NewTool(parts.at(0), parts.at(0), QString(), false),
                                             parts.size() > 1 ? parts.at(1).toInt() : 0, parts.value(2)));
        }
        // Writes to the store only; readButtons must run afterwards for gPowerButtons to see the
        // change.
        gPBMethods.SavePBSettings(button, number);
    }

    // The stored actions of a button as "token|option|details".
    static QStringList stored(int number)
    {
        QStringList out;
        SettingsStore &s = SettingsStore::instance();
        const QString section = CPowerButtonMethods::buttonSection(number);
        // Gives one entry per subsection of the button's section, in the order childSections
        // returns them.
        for (const QString &sub : s.childSections(Settings::appName(), section)) {
            const QString at = section + QLatin1Char('\\') + sub;
            out.append(s.get(Settings::appName(), at, QStringLiteral("Token")) + QLatin1Char('|')
                       + s.get(Settings::appName(), at, QStringLiteral("DlgOption")) + QLatin1Char('|')
                       + s.get(Settings::appName(), at, QStringLiteral("Details")));
        }
        return out;
    }
    static QString storedName(int number)
    {
        return SettingsStore::instance().get(Settings::appName(), CPowerButtonMethods::buttonSection(number),
                                             QStringLiteral("Name"));
    }

    // Constructed before the constructor body runs, so its path is ready for the environment
    // variables. As the first member declared, it is destroyed after the scoped services.
    QTemporaryDir dir;
    ScopedScriptedMessages messages;
    ScopedSilentSound sound;
    ModalScript::Scope script;
};
