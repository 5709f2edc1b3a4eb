#pragma once

#include "core/mainwindowhost.h"
#include "core/platform/settings/settingsstore.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/enginehost.h"
#include "texttools/engine/enginetrap.h"
#include "core/platform/vb/vberror.h"

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// A text with CR LF between the given lines.
inline QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Every trapped engine member fails with this error while the object lives.
class ScopedEngineFault {
public:
    explicit ScopedEngineFault(int number)
    {
        s_error = VbError(number, QString(), Vb::errorText(number));
        EngineTrap::faultHook = [](const QString &) { throw s_error; };
    }
    ~ScopedEngineFault() { EngineTrap::faultHook = nullptr; }

private:
    static inline VbError s_error{0, QString(), QString()};
};

// Private configuration and data folders, a recording status line, a small domain list and a
// fixed set of known file types, for the engine's tests.
class EngineTestEnvironment {
public:
    EngineTestEnvironment()
    {
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
        MainWindowHost::install(&host);
        installStandIns();
    }
    ~EngineTestEnvironment()
    {
        MainWindowHost::install(nullptr);
        EngineHost::setTopLevelDomains({});
        EngineHost::setKnownExtensionTest({});
    }

    // The small domain list and file types below, in place of the program's own.
    void installStandIns()
    {
        EngineHost::setTopLevelDomains([] { return QStringLiteral(",com,org,net,uk,de,io,"); });
        EngineHost::setKnownExtensionTest([](const QString &ext) {
            static const QStringList known{QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("html"),
                                           QStringLiteral("zip"), QStringLiteral("exe")};
            return known.contains(ext.toLower());
        });
    }

    RecordingMainWindowHost host;

private:
    QTemporaryDir m_dir;
};
