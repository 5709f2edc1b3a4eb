#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Starts the companion programs from the program folder, with an argument list and no
// shell, without waiting for them.
class ProcessLauncher {
public:
    enum class Result { Started, Missing, Failed };

    virtual ~ProcessLauncher() = default;

    // Starts the program of that name in the program folder ("Hints", "Updater", "naverlin").
    virtual Result start(const QString &program, const QStringList &arguments) = 0;

    // The absolute path of a program in the program folder.
    static QString programPath(const QString &program);

    static ProcessLauncher &current();
    // Installs a launcher (not owned); nullptr puts back the real one.
    static void install(ProcessLauncher *launcher);
};

namespace Programs {
inline QString hints() { return QStringLiteral("Hints"); }
inline QString updater() { return QStringLiteral("Updater"); }
inline QString naverlin() { return QStringLiteral("naverlin"); }
} // namespace Programs

// Starts nothing; records every request and answers Started, or what was set per program.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    struct Call {
        QString program;
        QString path;
        QStringList arguments;
    };

    Result start(const QString &program, const QStringList &arguments) override;

    void setResult(const QString &program, Result result);
    const QVector<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); m_results.clear(); }

private:
    QVector<Call> m_calls;
    QVector<std::pair<QString, Result>> m_results;
};

// Installs a RecordingProcessLauncher for the lifetime of the object.
class ScopedRecordingLauncher : public RecordingProcessLauncher {
public:
    ScopedRecordingLauncher() { ProcessLauncher::install(this); }
    ~ScopedRecordingLauncher() override { ProcessLauncher::install(nullptr); }
};
