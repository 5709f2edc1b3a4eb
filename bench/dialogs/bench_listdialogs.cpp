// The Number List Style, Bullet List Style and Line Numbering dialogs and the statistics
// window:
// - first showing: the dialog made, its remembered values loaded (its sample built), shown,
//   painted and hidden;
// - sample after a keystroke: one key typed into a text box of the shown dialog (a digit,
//   then Backspace, in turn), its change handler, the sample rebuilt by the engine and the
//   dialog painted;
// - statistics window: the chSTAT command procedure on 65,535 characters with half of them
//   selected (the figures of both texts counted, the rows filled, the window shown modally
//   and painted, then closed); and the same through the dispatcher, which adds what every
//   tool run shares (two undo entries of the text, the usage counters written through).
//
//   QT_QPA_PLATFORM=offscreen bench_listdialogs --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "dialogbench.h"

#include "core/dialogs/base/modalscript.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/text/textview.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/maincommands.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/frmstats.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

void typeKey(QWidget *box, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// Types "2" and Backspace in turn at the end of the box; each keystroke changes its text.
template <class D>
void sampleAfterKeystroke(benchmark::State &state, const char *boxName)
{
    D &dialog = D::instance();
    auto *box = dialog.template findChild<QLineEdit *>(QLatin1String(boxName));
    box->setText(QStringLiteral("1"));
    dialog.show();
    QCoreApplication::processEvents();
    box->setFocus();
    box->end(false);
    bool digit = true;
    for (auto _ : state) {
        if (digit)
            typeKey(box, Qt::Key_2, QStringLiteral("2"));
        else
            typeKey(box, Qt::Key_Backspace, QString());
        dialog.repaint();
        digit = !digit;
    }
    if (box->text() != QLatin1String("1") && box->text() != QLatin1String("12"))
        state.SkipWithError("the keystrokes did not reach the box");
    dialog.hide();
}

using DialogBench::firstShowing;

void statisticsWindow(benchmark::State &state, bool throughDispatcher)
{
    DialogBench::Road road;
    // 65,535 characters of words and sentences.
    road.view.setText(DialogBench::sampleText(
        QStringLiteral("The quick brown fox jumps. Over the lazy dog, it's well-known! And www.example.com? ")));
    road.view.select(0, 32768);
    ModalScript::Scope script;
    int rows = 0;
    for (auto _ : state) {
        ModalScript::next(QStringLiteral("frmStats"), [&rows](QDialog &d) {
            d.repaint();
            rows = static_cast<frmStats &>(d).lvwStats->topLevelItemCount();
            static_cast<frmStats &>(d).cmdClose->click();
        });
        if (throughDispatcher)
            road.commands.despatcher().dispatch(QStringLiteral("chSTAT"));
        else
            road.commands.tools().doStatistics();
    }
    if (rows != 10 || !ModalScript::leftOpen().isEmpty())
        state.SkipWithError("the statistics window did not show its rows");
}

} // namespace

int main(int argc, char **argv)
{
    DialogBench::Program program(argc, argv);

    using benchmark::RegisterBenchmark;
    using benchmark::kMillisecond;
    RegisterBenchmark("first showing/dlgNumberStyle", firstShowing<dlgNumberStyle>)->Unit(kMillisecond);
    RegisterBenchmark("first showing/dlgBullet", firstShowing<dlgBullet>)->Unit(kMillisecond);
    RegisterBenchmark("first showing/dlgNumLines", firstShowing<dlgNumLines>)->Unit(kMillisecond);
    RegisterBenchmark("first showing/frmStats", firstShowing<frmStats>)->Unit(kMillisecond);
    RegisterBenchmark("sample after a keystroke/dlgNumberStyle start", sampleAfterKeystroke<dlgNumberStyle>, "txtStart")
        ->Unit(kMillisecond);
    RegisterBenchmark("sample after a keystroke/dlgBullet spaces", sampleAfterKeystroke<dlgBullet>, "txtSpaces")
        ->Unit(kMillisecond);
    RegisterBenchmark("sample after a keystroke/dlgNumLines start", sampleAfterKeystroke<dlgNumLines>, "txtStart")
        ->Unit(kMillisecond);
    RegisterBenchmark("statistics window/65535 characters, half selected", statisticsWindow, false)->Unit(kMillisecond);
    RegisterBenchmark("statistics window/the same through the dispatcher", statisticsWindow, true)->Unit(kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
