// The settings store's writes and reads of an 11 KB Murvane.ini, as a user's grows: one
// PowerButton of 150 actions (Token, Details, DlgOption), then [Preferences].
//   WriteAfterOneChange: one value saved, then the file synced to disk (what a dialog's OK
//     or Save Changes costs): the file's new bytes made, written and flushed to the disk.
//   FirstRead: the store forgets the file, then reads one value (the start, Naverlin's
//     refresh).
//   ReadAfterAnotherWrite: another program changed one value of the file; the store reads
//     the file again (parses it) and answers one value (Naverlin's refresh after a count,
//     a sync after another Murvane wrote).
//   Read: one value read within one command (one pass of the event loop), the file
//     unchanged, last written more than two seconds before: what nearly every read costs.
//   ReadFirstOfACommand: the event loop passes (nothing to do), then one value is read: what
//     the first read of each command costs (the store asks the file system whether the file
//     changed).
//   ReadJustWritten: the same within two seconds of the file's last write, when the file
//     system's times cannot tell a change of the same size apart (the store reads the file's
//     bytes and compares them).
//
//   bench_settingsstore --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "core/platform/settings/settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void fillStore()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    store.remove(app, QString());
    const QString button = QStringLiteral("PowerButtons\\Button 4");
    store.save(app, button, QStringLiteral("Name"), QStringLiteral("Long"));
    for (int i = 1; i <= 150; ++i) {
        const QString action = button + QStringLiteral("\\%1").arg(i);
        store.save(app, action, QStringLiteral("Token"), QStringLiteral("foIND"));
        store.save(app, action, QStringLiteral("Details"), QString());
        store.save(app, action, QStringLiteral("DlgOption"), QStringLiteral("0"));
    }
    for (const char *key : {"Wordwrap", "FontUseProp", "Sounds", "CheckUpdates", "AllowStats", "TLD_Full"})
        store.save(app, QStringLiteral("Preferences"), QLatin1String(key), QStringLiteral("1"));
    store.sync(app);
}

qint64 fileSize()
{
    return QFile(SettingsStore::instance().fileName(Settings::appName())).size();
}

void BM_WriteAfterOneChange(benchmark::State &state)
{
    fillStore();
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    int n = 0;
    for (auto _ : state) {
        store.save(app, QStringLiteral("Indent"), QStringLiteral("Spaces"), QString::number(++n % 10));
        if (!store.sync(app))
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = double(fileSize());
}

void BM_FirstRead(benchmark::State &state)
{
    fillStore();
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    for (auto _ : state) {
        store.reload();
        benchmark::DoNotOptimize(store.get(app, QStringLiteral("Preferences"), QStringLiteral("Sounds")));
    }
    state.counters["bytes"] = double(fileSize());
}

void BM_ReadAfterAnotherWrite(benchmark::State &state)
{
    fillStore();
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    QFile file(store.fileName(app));
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype sounds = bytes.indexOf("Sounds=1");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bytes[sounds + 7] = char('0' + (++n % 2));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
        state.ResumeTiming();
        store.reload();
        benchmark::DoNotOptimize(store.get(app, QStringLiteral("Preferences"), QStringLiteral("Sounds")));
    }
    state.counters["bytes"] = double(bytes.size());
}

// The file written anew (the same bytes) and read once, so that the store holds it.
void rewrite()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    QFile file(store.fileName(app));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.close();
    store.reload();
    store.get(app, QStringLiteral("Preferences"), QStringLiteral("Sounds"));
}

// One value read again and again, the file written anew before (settled: more than two
// seconds before), each read in a command of its own (an event-loop pass before it) or all
// in one.
void readValue(benchmark::State &state, bool settled, bool eachInACommand)
{
    fillStore();
    rewrite();
    if (settled)
        QThread::msleep(2100);
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    for (auto _ : state) {
        if (eachInACommand)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(store.get(app, QStringLiteral("Preferences"), QStringLiteral("Sounds")));
    }
    state.counters["bytes"] = double(fileSize());
}

void BM_Read(benchmark::State &state)
{
    readValue(state, true, false);
}

void BM_ReadFirstOfACommand(benchmark::State &state)
{
    readValue(state, true, true);
}

void BM_ReadJustWritten(benchmark::State &state)
{
    readValue(state, false, true);
}

BENCHMARK(BM_WriteAfterOneChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAfterAnotherWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read)->Unit(benchmark::kNanosecond)->MinTime(0.5);
BENCHMARK(BM_ReadFirstOfACommand)->Unit(benchmark::kNanosecond)->MinTime(0.5);
BENCHMARK(BM_ReadJustWritten)->Unit(benchmark::kNanosecond)->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    SettingsStore::instance().reload();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
