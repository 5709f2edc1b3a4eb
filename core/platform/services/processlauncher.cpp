/*
 * Starts companion programs by name. DetachedLauncher resolves the name to an absolute path,
 * checks that the file exists and starts it detached, with the program folder as its working
 * folder. RecordingProcessLauncher starts nothing: it logs each call with the resolved path and
 * returns per-program results.
 */
#include "core/platform/services/processlauncher.h"

#include "core/platform/serviceslot.h"

#include "core/platform/apppaths.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class DetachedLauncher : public ProcessLauncher {
public:
    Result start(const QString &program, const QStringList &arguments) override
    {
        const QString path = programPath(program);
        // The file is checked first, so an absent file gives Missing, while a start that the
        // system refuses gives Failed.
        if (!QFileInfo(path).isFile())
            return Result::Missing;
        return QProcess::startDetached(path, arguments, AppPaths::programDir()) ? Result::Started
                                                                                  : Result::Failed;
    }
};

ServiceSlot<ProcessLauncher> g_slot;

} // namespace

QString ProcessLauncher::programPath(const QString &program)
{
    return QFileInfo(AppPaths::programFile(program)).absoluteFilePath();
}

ProcessLauncher &ProcessLauncher::current()
{
    return g_slot.get<DetachedLauncher>();
}

void ProcessLauncher::install(ProcessLauncher *launcher)
{
    g_slot.install(launcher);
}

ProcessLauncher::Result RecordingProcessLauncher::start(const QString &program, const QStringList &arguments)
{
    m_calls.append({program, programPath(program), arguments});
    // setResult keeps at most one entry per program, so the first match is the only one.
    for (const auto &r : m_results)
        if (r.first == program)
            return r.second;
    return Result::Started;
}

// Replaces an existing entry rather than adding one, so setting "Hints" twice leaves only the
// later result.
void RecordingProcessLauncher::setResult(const QString &program, Result result)
{
    for (auto &r : m_results) {
        if (r.first == program) {
            r.second = result;
            return;
        }
    }
    m_results.append({program, result});
}
