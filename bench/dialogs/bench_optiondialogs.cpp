// The Indent, Word Wrap and Remove Lines dialogs: a first showing (the dialog made, its
// remembered values loaded, shown and painted, hidden), a later showing of the loaded
// dialog, and a tool run through its dialog (a scripted OK) against the same tool with the
// same options from a stored action, without a dialog, on 65,535 characters in memory; and
// the Indent dialog shown and closed with OK beside a settings file of about 11 KB (what OK
// writes to disk).
//
//   QT_QPA_PLATFORM=offscreen bench_optiondialogs --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "dialogbench.h"

#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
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
#include <QFileInfo>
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

// About 11 KB of settings on disk: eight PowerButtons of thirteen actions each.
qint64 fillSettingsFile()
{
    for (int button = 1; button <= 8; ++button) {
        const QString section = QStringLiteral("PowerButtons/Button %1").arg(button);
        Settings::save(section, QStringLiteral("Name"), QStringLiteral("Button %1").arg(button));
        for (int action = 1; action <= 13; ++action) {
            const QString sub = section + QStringLiteral("/%1").arg(action);
            Settings::save(sub, QStringLiteral("Token"), QStringLiteral("foIND"));
            Settings::save(sub, QStringLiteral("Details"), QStringLiteral("Spaces=4, Text=> , RadioButton=1"));
            Settings::save(sub, QStringLiteral("DlgOption"), QStringLiteral("1"));
        }
    }
    SettingsStore &store = SettingsStore::instance();
    store.sync(Settings::appName());
    return QFileInfo(store.fileName(Settings::appName())).size();
}

// The loaded Indent dialog shown and closed with OK.
void okWithSettingsFile(benchmark::State &state)
{
    const qint64 bytes = fillSettingsFile();
    dlgIndent &dialog = dlgIndent::instance();
    ModalScript::Scope script;
    for (auto _ : state) {
        ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
            d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        });
        dialog.showModal();
    }
    state.counters["settings bytes"] = double(bytes);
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
    benchmark::RegisterBenchmark("OK/dlgIndent, 11 KB settings", okWithSettingsFile)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
