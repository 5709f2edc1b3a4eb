// The Options dialog's first showing and Apply, and the Hunspell language list filled,
// after the program's start-up, under the offscreen platform.
//
//   bench_options --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "dialogbench.h"

#include "core/dialogs/base/dialogbase.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "spelling/dialogs/dlghunspelllanguage.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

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
    form.txtText().setText(state.range(1) ? DialogBench::sampleText(QStringLiteral(
                                                "The quick brown fox jumps over the lazy dog at www.example.com"))
                                          : QString());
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
    DialogBench::Program program(argc, argv);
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
