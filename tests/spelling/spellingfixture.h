#pragma once

#include "core/globals.h"
#include "core/platform/settings/settingsstore.h"

#include <QTemporaryDir>

// Private configuration and data folders for one test executable, and the start-up
// constants the spelling classes read.
struct SpellingFixture {
    QTemporaryDir config;
    QTemporaryDir data;

    void setUp()
    {
        qputenv("MURVANE_CONFIG_DIR", config.path().toLocal8Bit());
        qputenv("MURVANE_DATA_DIR", data.path().toLocal8Bit());
        SettingsStore::instance().reload();
        Globals::buildConstants();
    }
};

// Runs a test object with a watchdog: a test function that hangs fails after the limit.
#define SPELLING_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                      \
    {                                                                                                    \
        if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))                                       \
            qputenv("QTEST_FUNCTION_TIMEOUT", "60000");                                                  \
        QCoreApplication app(argc, argv);                                                                \
        TestObject test;                                                                                 \
        return QTest::qExec(&test, argc, argv);                                                          \
    }
