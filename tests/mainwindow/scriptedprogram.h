#pragma once

#include "startupfixture.h"

#include "core/dialogs/modalscript.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/modmain.h"

#include <QApplication>

#include <memory>

// The program started as it starts, over a StartUpFixture, with every modal showing scripted,
// for tests that work its dialogs: fixture.begin() first (settings may be stored before the
// start), start() at the end of the test's init, finish() in its cleanup.
struct ScriptedProgram {
    bool start(const QString &clipboardText)
    {
        fixture.clipboard.setSystemText(clipboardText);
        script = std::make_unique<ModalScript::Scope>();
        return modMain::StartUp();
    }

    // Unloads every window; returns the dialogs that were shown without a scripted step.
    QStringList finish()
    {
        const QStringList unscripted = ModalScript::unscripted();
        WindowRegistry::unloadAll();
        // As a window manager does when the dialog has gone: the next one shown is activated.
        QApplication::setActiveWindow(nullptr);
        script.reset();
        return unscripted;
    }

    StartUpFixture fixture;
    std::unique_ptr<ModalScript::Scope> script;
};
