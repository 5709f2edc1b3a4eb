// Export and import of the whole settings with eight full PowerButtons (192 actions each,
// every action with a settings string, every tenth one over two lines) besides the
// preferences and search histories: about 4,800 values.
//   Export: the store read into registry keys, the file's bytes made and written to disk.
//   Import: the same file read, sorted into what is imported, written into the store and
//   the store synced to disk.
// The parts of each are timed on their own as well.
//
//   bench_settingstransfer --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "core/globals.h"
#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/settingstransfer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Points at the temporary folder that main creates and owns for the whole run; it is null until
// main sets it.
QTemporaryDir *g_dir = nullptr;

// Dereferences g_dir, so it may only run after main has set it; every benchmark reads and writes
// this one file.
QString file()
{
    return g_dir->filePath(QStringLiteral("all.pref"));
}

// Called at the start of each benchmark, before its timed loop. Each button gets eight plain
// values and three per action, so with the 192 actions the header states that is 584 values per
// button and 4,672 for all eight. The histories and preferences add 46 more.
void fillStore()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    // Removes what is stored under the application with an empty section name before the values
    // are saved again.
    store.remove(app, QString());
    for (int n = 1; n <= 8; ++n) {
        const QString button = QStringLiteral("PowerButtons\\Button %1").arg(n);
        store.save(app, button, QStringLiteral("Name"), QStringLiteral("PowerButton number %1").arg(n));
        store.save(app, button, QStringLiteral("FontName"), QStringLiteral("Liberation Sans"));
        store.save(app, button, QStringLiteral("FontSize"), QStringLiteral("16"));
        store.save(app, button, QStringLiteral("Bold"), QStringLiteral("True"));
        store.save(app, button, QStringLiteral("Italic"), QStringLiteral("False"));
        store.save(app, button, QStringLiteral("Text"), QStringLiteral("P%1").arg(n));
        store.save(app, button, QStringLiteral("X"), QStringLiteral("12.5"));
        store.save(app, button, QStringLiteral("Y"), QStringLiteral("-3"));
        for (int i = 1; i <= CPowerButton::MaxActions; ++i) {
            const QString action = button + QStringLiteral("\\%1").arg(i);
            store.save(app, action, QStringLiteral("Token"), QStringLiteral("edREP"));
            // Actions 10, 20, 30 and so on get a find text split by a CR LF pair. The rest get a
            // quote and a backslash, so the file holds both kinds of text.
            const QString find = i % 10 == 0 ? QStringLiteral("first line\r\nsecond line %1").arg(i)
                                             : QStringLiteral("find \"this\" \\ %1").arg(i);
            store.save(app, action, QStringLiteral("Details"),
                       QStringLiteral("Mode=1, Find=") + find
                           + QStringLiteral(", Replace=that, MatchCase=0, WholeWords=1, SpecialChars=0, SmartReplace=1, "
                                            "Direction=D, ReplaceAll=1"));
            store.save(app, action, QStringLiteral("DlgOption"), QStringLiteral("1"));
        }
    }
    // Gives twenty entries in each history, named 'a' to 't'.
    for (int i = 0; i < 20; ++i) {
        store.save(app, QStringLiteral("Search\\FindHistory"), QString(QChar(u'a' + i)), QStringLiteral("searched %1").arg(i));
        store.save(app, QStringLiteral("Indent\\TextMRU"), QString(QChar(u'a' + i)), QStringLiteral(">> %1").arg(i));
    }
    for (const char *key : {"Wordwrap", "FontUseProp", "Sounds", "CheckUpdates", "AllowStats", "TLD_Full"})
        store.save(app, QStringLiteral("Preferences"), QLatin1String(key), QStringLiteral("1"));
    // Writes the filled store to disk before any timing starts, so the sync cost of the fill stays
    // out of the measured loop.
    store.sync(app);
}

void BM_Export(benchmark::State &state)
{
    fillStore();
    QString reason;
    // Each iteration makes the whole file's bytes again and replaces the file on disk. The "bytes"
    // counter reports the size of the last export.
    for (auto _ : state) {
        const QByteArray bytes = SettingsTransfer::exportBytes(false);
        if (!AtomicFile::replace(file(), bytes, &reason))
            state.SkipWithError("export failed");
        state.counters["bytes"] = double(bytes.size());
    }
}

// Times only the making of the bytes, with no file written; DoNotOptimize keeps the result from
// being discarded.
void BM_ExportBytesOnly(benchmark::State &state)
{
    fillStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsTransfer::exportBytes(false));
}

void BM_Import(benchmark::State &state)
{
    fillStore();
    QString reason;
    // Writes the export once, outside the timed loop, so every import reads a real exported file;
    // its result is not checked.
    AtomicFile::replace(file(), SettingsTransfer::exportBytes(false), &reason);
    for (auto _ : state) {
        SettingsTransfer::ImportPlan plan;
        // Because of the short-circuit, applyImport runs only when the file was read. Each
        // iteration writes the same values back into the store they were exported from.
        if (!SettingsTransfer::readImportFile(file(), plan, &reason) || !SettingsTransfer::applyImport(plan, &reason))
            state.SkipWithError("import failed");
        // Reports how many values the last plan held.
        state.counters["values"] = double(plan.entries.size());
    }
}

// Times only the reading and sorting of the file into a plan. Nothing is applied, and a failed
// read is not reported.
void BM_ImportReadOnly(benchmark::State &state)
{
    fillStore();
    QString reason;
    AtomicFile::replace(file(), SettingsTransfer::exportBytes(false), &reason);
    for (auto _ : state) {
        SettingsTransfer::ImportPlan plan;
        SettingsTransfer::readImportFile(file(), plan, &reason);
        benchmark::DoNotOptimize(plan);
    }
}

// All four report their times in milliseconds.
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReadOnly)->Unit(benchmark::kMillisecond);

} // namespace

// The steps run in order. The Qt application object comes first, then the temporary folder. The
// config variable is set before the store reloads, so a reload that reads it sees the new folder.
// The constants are built, and only then do the benchmarks run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The folder lives on main's stack, so it outlives every benchmark and is removed when main
    // returns.
    g_dir = &dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    SettingsStore::instance().reload();
    Globals::buildConstants();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
