#pragma once

// What the dialog benchmarks share: the program's set-up, a first and a later showing of a
// dialog, a text of 65,535 characters, and the main window's road without a window.

#include "core/cundo.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/maincommands.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace DialogBench {

// The offscreen platform (unless another is asked for), the application, settings and data
// in a folder of their own, scripted message boxes, a clipboard in memory, silent sounds.
class Program {
public:
    Program(int &argc, char **argv) : m_app((offscreen(), argc), argv)
    {
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
    }

private:
    static void offscreen()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication m_app;
    QTemporaryDir m_dir;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedSilentSound m_sound;
};

// The dialog made, loaded, shown, painted and hidden; unloaded and destroyed untimed.
template <class D>
void firstShowing(benchmark::State &state)
{
    for (auto _ : state) {
        D &dialog = D::instance();
        dialog.show();
        QCoreApplication::processEvents();
        dialog.hide();
        state.PauseTiming();
        dialog.unloadWindow();
        delete &dialog;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The loaded dialog shown, painted and hidden again.
template <class D>
void laterShowing(benchmark::State &state)
{
    D &dialog = D::instance();
    dialog.show();
    QCoreApplication::processEvents();
    dialog.hide();
    for (auto _ : state) {
        dialog.show();
        QCoreApplication::processEvents();
        dialog.hide();
    }
}

// 65,535 characters: the first 63 characters of the line, then CR LF, again and again.
inline QString sampleText(const QString &line)
{
    QString text;
    while (text.size() < 65535)
        text += line.left(63) + QStringLiteral("\r\n");
    text.truncate(65535);
    return text;
}

// The text view in memory, the undo buffer and the commands of the main window.
struct Road {
    MemoryTextView view;
    cUndo undo;
    ScriptedCloseConfirmation confirmation;
    MainCommands commands {view, undo, gTextMethods, confirmation};
};

} // namespace DialogBench
