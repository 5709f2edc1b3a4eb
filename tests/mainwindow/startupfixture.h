#pragma once

#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/settings/rememberedvalues.h"

#include <QTemporaryDir>

#include <memory>

// What the start procedure reaches, made harmless for tests: scripted message boxes, the
// clipboard in memory, a launcher that starts nothing, silent sounds, and settings and
// data folders of their own for each test function (begin, from the test's init).
struct StartUpFixture {
    void begin()
    {
        config = std::make_unique<QTemporaryDir>();
        qputenv("MURVANE_CONFIG_DIR", config->path().toLocal8Bit());
        qputenv("MURVANE_DATA_DIR", config->path().toLocal8Bit());
        SettingsStore::instance().reload();
        RememberedValues::resetReported();
        messages.clear();
        launcher.clear();
        clipboard.setSystemText(QString());
    }

    std::unique_ptr<QTemporaryDir> config;
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedRecordingLauncher launcher;
    ScopedSilentSound sound;
};
