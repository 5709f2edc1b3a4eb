// The Indent, Word Wrap and Remove Lines dialogs: a first showing (the dialog made, its
// remembered values loaded, shown and painted, hidden), a later showing of the loaded
// dialog, and a tool run through its dialog (a scripted OK) against the same tool with the
// same options from a stored action, without a dialog, on 65,535 characters in memory.
//
//   QT_QPA_PLATFORM=offscreen bench_optiondialogs --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "dialogbench.h"

#include "core/dialogs/modalscript.h"
#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/services/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/maincommands.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 65,535 characters of 1,000 lines of words.
QString sampleText()
{
    return DialogBench::sampleText(
        QStringLiteral("the quick brown fox jumps over the lazy dog and runs away from home ok"));
}

using DialogBench::firstShowing;
using DialogBench::laterShowing;
using DialogBench::Road;

void indentRun(benchmark::State &state, bool throughDialog)
{
    const QString text = sampleText();
    Road road;
    ModalScript::Scope script;
    for (auto _ : state) {
        state.PauseTiming();
        road.view.setText(text);
        if (throughDialog) {
            ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
                d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            });
        }
        state.ResumeTiming();
        if (throughDialog)
            road.commands.options().doIndent(false, 0, 0, QString());
        else
            road.commands.options().doIndent(true, 2, 0, QStringLiteral("> "));
    }
    if (road.view.text() != gTextMethods.Indent(text, QStringLiteral("> ")))
        state.SkipWithError("the indent did not run as expected");
}

} // namespace

int main(int argc, char **argv)
{
    DialogBench::Program program(argc, argv);
    // The dialog remembers "This text" with "> ", as the stored action uses.
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Option"), QStringLiteral("Text"));
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Text"), QStringLiteral("> "));

    benchmark::RegisterBenchmark("first showing/dlgIndent", firstShowing<dlgIndent>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first showing/dlgWordWrap", firstShowing<dlgWordWrap>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first showing/dlgRemLines", firstShowing<dlgRemLines>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("later showing/dlgIndent", laterShowing<dlgIndent>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("later showing/dlgWordWrap", laterShowing<dlgWordWrap>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("later showing/dlgRemLines", laterShowing<dlgRemLines>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("indent 65535/through the dialog", indentRun, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("indent 65535/stored action", indentRun, false)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
