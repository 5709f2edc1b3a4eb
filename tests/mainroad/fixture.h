#pragma once

#include "core/cundo.h"
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/maincommands.h"
#include "texttools/engine/ctextmethods.h"

#include <QTemporaryDir>

// The main window's road without a window: a text view in memory, scripted message boxes,
// dialogs and close confirmation, the clipboard in memory, silent sounds, and settings in a
// folder of their own.
struct MainRoadFixture {
    struct ScopedHost : RecordingMainWindowHost {
        ScopedHost() { MainWindowHost::install(this); }
        ~ScopedHost() override { MainWindowHost::install(nullptr); }
    };

    MainRoadFixture()
    {
        qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
        SettingsStore::instance().reload();
        gSounds = false;
        commands.window().hideWindow = [this] { hidden = true; };
    }

    // Loads a text as start-up does: the first undo entry, nothing changed yet.
    void load(const QString &text, int start = 0, int length = 0)
    {
        view.setText(text);
        view.select(start, length);
        undo.Push(view.text(), view.selStart(), view.selLength());
        gTextChanged = false;
        host.setStatus(QString());
    }

    QString counter(const QString &section, const QString &token) const
    {
        return SettingsStore::instance().get(Settings::statsAppName(), section, token);
    }

    QTemporaryDir dir;
    ModalScript::Scope dialogs;
    ScopedHost host;
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedSilentSound sound;
    MemoryTextView view;
    cUndo undo;
    ScriptedCloseConfirmation confirmation;
    MainCommands commands {view, undo, gTextMethods, confirmation};
    bool hidden = false;
};
