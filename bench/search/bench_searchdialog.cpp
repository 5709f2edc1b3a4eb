// The search dialog: its first showing, Find Next and Replace of a selected hit on a full-size
// text (65,535 characters), and Replace All of 65,535 hits through the dialog against the
// engine alone. Both sides of the comparison run the same engine call with the same
// arguments on the same QPlainTextEdit view, count message included (answered by a scripted
// message service); the dialog's side adds what a click on its button does around the call.
//
//   QT_QPA_PLATFORM=offscreen bench_searchdialog --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "benchprose.h"

#include "search/dialogs/frmsearch.h"
#include "search/dialogs/searchdialoghost.h"
#include "search/engine/csearch.h"

#include "core/dialogs/base/modalscript.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/plaintexteditview.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/windowregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kLength = 65535;

// Prose of exactly kLength characters, ending in the one "zebra".
QString proseEndingInZebra()
{
    return benchProse(kLength - 6) + QStringLiteral(" zebra");
}

struct Fixture {
    Fixture() : view(&edit)
    {
        qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
        SettingsStore::instance().reload();
        MessageService::install(&messages);
        SearchDialogHost::install(&view);
    }
    ~Fixture()
    {
        SearchDialogHost::install(nullptr);
        MessageService::install(nullptr);
    }
    QTemporaryDir dir;
    ScriptedMessageService messages;
    QPlainTextEdit edit;
    PlainTextEditView view;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The shared dialog on the tab of the mode (0 simple, 1 wildcard, 2 regular expression),
// searching down, Smart Replace off, with the texts given.
frmSearch &dialogFor(int tab, const QString &search, const QString &replacement)
{
    frmSearch &d = frmSearch::instance();
    d.findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(tab);
    d.findChild<QRadioButton *>(QStringLiteral("optSrchDown"))->setChecked(true);
    d.findChild<QCheckBox *>(QStringLiteral("chkSmart"))->setChecked(false);
    d.setSearchText(search);
    d.cmbReplaceText()->setEditText(replacement);
    return d;
}

// A new dialog each time: made, loaded, laid out, shown modally and painted once, then
// closed by its script step.
void BM_DialogFirstShowing(benchmark::State &state)
{
    fixture();
    ModalScript::Scope script;
    for (auto _ : state) {
        auto *dialog = new frmSearch();
        ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
            d.repaint();
            d.hide();
        });
        dialog->showDialog(true);
        state.PauseTiming();
        dialog->unloadWindow();
        delete dialog;
        state.ResumeTiming();
    }
}

const char *const kFindNextPatterns[] = {"zebra", "zeb?a", "zeb[r]a"};

// Find Next from the start of the text to the one hit at its end, as F3 runs it.
void BM_FindNext65535(benchmark::State &state)
{
    Fixture &f = fixture();
    const int tab = int(state.range(0));
    f.view.setText(proseEndingInZebra());
    frmSearch &d = dialogFor(tab, QString::fromLatin1(kFindNextPatterns[tab]), QString());
    for (auto _ : state) {
        state.PauseTiming();
        f.view.select(0, 0);
        state.ResumeTiming();
        d.cmdSearch_Click();
    }
    if (f.view.selLength() != 5 || !f.messages.shown().isEmpty())
        state.SkipWithError("Find Next did not select the hit");
}

// Replace of the one hit at the end of the text, selected as Find Next leaves it (the wildcard
// and regular-expression tabs): the replacement is the hit itself, so every round starts from
// the same text. The button is clicked as a user does.
void BM_ReplaceSelectedHit65535(benchmark::State &state)
{
    Fixture &f = fixture();
    const int tab = int(state.range(0));
    const QString text = proseEndingInZebra();
    f.view.setText(text);
    frmSearch &d = dialogFor(tab, QString::fromLatin1(kFindNextPatterns[tab]), QStringLiteral("zebra"));
    QPushButton *replace = d.findChild<QPushButton *>(QStringLiteral("cmdReplace"));
    for (auto _ : state) {
        state.PauseTiming();
        f.view.select(kLength - 5, 5);
        state.ResumeTiming();
        replace->click();
    }
    if (f.view.text() != text || !f.messages.shown().isEmpty())
        state.SkipWithError("Replace did not replace the selected hit");
}

const char *const kEveryCharacter[] = {"e", "?", "."};

// Replace All by the engine alone, with the arguments the dialog's button passes (Smart
// Replace off, the count reported).
void engineReplaceAll(int tab, const QString &search, const QString &replacement)
{
    CSearch &engine = gSearch();
    switch (tab) {
    case 0: engine.SimpleReplaceAll(search, replacement, false, false, false, false, false); break;
    case 1:
        engine.WildcardReplaceAll(search, replacement, false, false, false, false, 4, QStringLiteral("."),
                                  QStringLiteral(","), false);
        break;
    default: engine.RegExpReplaceAll(search, replacement, false, false, false); break;
    }
}

// Replace All of 65,535 one-character hits: range(0) the tab, range(1) 0 the dialog's
// button, 1 the engine alone with the same arguments.
void BM_ReplaceAll65535Hits(benchmark::State &state)
{
    Fixture &f = fixture();
    const int tab = int(state.range(0));
    const bool throughDialog = state.range(1) == 0;
    const QString text(kLength, QLatin1Char('e'));
    const QString search = QString::fromLatin1(kEveryCharacter[tab]);
    const QString replacement = QStringLiteral("E");
    frmSearch &d = dialogFor(tab, search, replacement);
    QPushButton *replaceAll = d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"));
    for (auto _ : state) {
        state.PauseTiming();
        f.view.setText(text);
        f.messages.clear();
        state.ResumeTiming();
        if (throughDialog)
            replaceAll->click();
        else
            engineReplaceAll(tab, search, replacement);
    }
    if (f.view.text() != QString(kLength, QLatin1Char('E')) || f.messages.lastText() != QStringLiteral("65535 strings replaced"))
        state.SkipWithError("Replace All did not replace every character");
}

// The same comparison in pairs: each iteration runs the dialog's button and the engine alone
// one after the other on the same text, so both sides meet the same load of the machine.
// Counters: the median and the least time of each side, in milliseconds.
void BM_ReplaceAll65535HitsPaired(benchmark::State &state)
{
    Fixture &f = fixture();
    const int tab = int(state.range(0));
    const QString text(kLength, QLatin1Char('e'));
    const QString search = QString::fromLatin1(kEveryCharacter[tab]);
    const QString replacement = QStringLiteral("E");
    frmSearch &d = dialogFor(tab, search, replacement);
    QPushButton *replaceAll = d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"));
    std::vector<double> dialogTimes;
    std::vector<double> engineTimes;
    QElapsedTimer clock;
    for (auto _ : state) {
        double both = 0;
        for (int side = 0; side < 2; ++side) {
            f.view.setText(text);
            clock.start();
            if (side == 0)
                replaceAll->click();
            else
                engineReplaceAll(tab, search, replacement);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            (side == 0 ? dialogTimes : engineTimes).push_back(ms);
            both += ms;
        }
        state.SetIterationTime(both / 1000.0);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["dialog_med"] = median(dialogTimes);
    state.counters["engine_med"] = median(engineTimes);
    state.counters["dialog_min"] = *std::min_element(dialogTimes.begin(), dialogTimes.end());
    state.counters["engine_min"] = *std::min_element(engineTimes.begin(), engineTimes.end());
}

} // namespace

BENCHMARK(BM_DialogFirstShowing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext65535)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSelectedHit65535)->DenseRange(1, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll65535Hits)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll65535HitsPaired)->DenseRange(0, 2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowRegistry::unloadAll();
    return 0;
}
