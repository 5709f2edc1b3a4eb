// The Options dialog's first showing and Apply, and the Hunspell language list filled,
// after the program's start-up, under the offscreen platform.
//
//   bench_options --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "core/dialogs/dialogbase.h"
#include "core/platform/clipboard.h"
#include "core/platform/messageservice.h"
#include "core/platform/processlauncher.h"
#include "core/platform/settingsstore.h"
#include "core/platform/sound.h"
#include "core/platform/textview.h"
#include "core/platform/windowregistry.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "spelling/dialogs/dlghunspelllanguage.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// A text of about the given length in lines of 60 characters.
QString sampleText(int length)
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog at www.example.com");
    QString text;
    while (text.size() < length)
        text += line + QStringLiteral("\r\n");
    text.truncate(length);
    return text;
}

// From nothing to the dialog on the screen: made, loaded, prepared, shown and painted.
void firstShowing(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        delete &DialogBase::single<dlgPreferences>();
        state.ResumeTiming();
        dlgPreferences &d = DialogBase::single<dlgPreferences>();
        d.init();
        d.show();
        d.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        d.hide();
        state.ResumeTiming();
    }
}

// Apply with a text in the shown main window, until the view has painted itself again;
// with fontChange the font in use alternates between the proportional and the fixed one,
// so that the view lays its text out anew each time.
void apply(benchmark::State &state)
{
    const bool fontChange = state.range(0) != 0;
    frmMain &form = frmMain::instance();
    form.show();
    form.txtText().setText(sampleText(int(state.range(1))));
    QWidget *viewport = form.textEdit()->viewport();
    viewport->repaint();
    dlgPreferences &d = DialogBase::single<dlgPreferences>();
    d.init();
    int n = 0;
    for (auto _ : state) {
        if (fontChange)
            d.optProp[size_t(n++ % 2)]->setChecked(true);
        d.cmdApply_Click();
        QCoreApplication::processEvents();
        viewport->repaint();
    }
    form.hide();
}

// The Hunspell language dialog loaded: the languages of Locales.txt whose dictionaries are
// found (nothing stored), one row each.
void hunspellList(benchmark::State &state)
{
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Spelling"), QStringLiteral("HunLangList"));
    dlgHunspellLanguage &d = DialogBase::single<dlgHunspellLanguage>();
    for (auto _ : state) {
        d.unloadWindow();
        d.ensureLoaded();
        benchmark::DoNotOptimize(d.lvwHunspellLangs->topLevelItemCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MURVANE_PROGRAM_DIR"))
        qputenv("MURVANE_PROGRAM_DIR", MURVANE_BIN_DIR);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
    qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
    SettingsStore::instance().reload();
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedSilentSound sound;
    ScopedRecordingLauncher launcher;
    if (!modMain::StartUp())
        return 1;

    benchmark::RegisterBenchmark("options/firstShowing", firstShowing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("options/apply", apply)
        ->ArgNames({"fontChange", "chars"})
        ->Args({0, 0})
        ->Args({0, 65535})
        ->Args({1, 65535})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hunspellLanguages/fill", hunspellList)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowRegistry::unloadAll();
    return 0;
}
