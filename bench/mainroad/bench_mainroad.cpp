// One tool run through the dispatcher on a full-size text: undo pushes, usage counters,
// the engine, the write into the QPlainTextEdit view and the reselection.
//
//   bench_mainroad --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "core/cundo.h"
#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/plaintexteditview.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/maincommands.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A text of `lines` lines and exactly `length` characters (CR LF counted as two): words,
// sentences, a comma list, numbers, tabs, trailing blanks, quotes and entities.
QString sampleText(int length, int lines)
{
    // fromUtf8 decodes the non-ASCII entry; the tab and the lone "-" become words of their own.
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "and",
                                        "then", "runs", "away", "from", "\"home\"", "it's", "42", "1.5",
                                        "e.g.", "www.example.com", "&amp;", "a%20b", "\xe2\x80\x9cquoted\xe2\x80\x9d",
                                        "apple,", "pear,", "plum", "-", "\t", "(note)"};
    const int nwords = int(sizeof words / sizeof *words);
    // Each line's share after the two characters of every CR LF join. For 16384 and 250 this gives
    // (16384 − 498) / 250 = 63, so the joined text is 16248 characters, padded below with 136 "x".
    const int perLine = (length - 2 * (lines - 1)) / lines;
    QStringList out;
    // The fixed seed gives the same text on every run and every size.
    unsigned seed = 12345;
    for (int i = 0; i < lines; ++i) {
        QString line;
        if (i % 7 == 0)
            line = QStringLiteral("> ");
        else if (i % 11 == 0)
            line = QString::number(i) + QStringLiteral(". ");
        // Words are added until the line reaches perLine, then the line is cut, often mid-word.
        while (line.size() < perLine) {
            seed = seed * 1103515245u + 12345u;
            // Bits from 16 up pick the word, and bits from 8 up make about one separator in nine a
            // ". ".
            line += QString::fromUtf8(words[(seed >> 16) % unsigned(nwords)]);
            line += (seed >> 8) % 9 == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
        }
        line.truncate(perLine);
        // Every fifth line ends in two blanks that overwrite its last two characters; this needs
        // perLine of at least 2.
        if (i % 5 == 0)
            line.replace(perLine - 2, 2, QStringLiteral("  "));
        out.append(line);
    }
    // join puts CR LF between lines and none after the last.
    QString text = out.join(QStringLiteral("\r\n"));
    while (text.size() < length)
        text.append(QLatin1Char('x'));
    return text;
}

// Members are built in declaration order. The view needs edit, and the commands need the view,
// undo and confirmation, so this order must stay.
struct Road {
    Road()
    {
        edit.resize(600, 400);
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The editor is shown without wrapping, so the timed write includes the real widget
        // layout.
        edit.show();
    }
    QPlainTextEdit edit;
    PlainTextEditView view {&edit};
    cUndo undo;
    ScriptedCloseConfirmation confirmation;
    MainCommands commands {view, undo, gTextMethods, confirmation};
};

void runTool(benchmark::State &state, const char *token)
{
    // range(0) is the text length and range(1) the line count.
    const int length = int(state.range(0));
    const int lines = int(state.range(1));
    const QString text = sampleText(length, lines);
    Road road;
    const QString tok = QLatin1String(token);
    for (auto _ : state) {
        // Untimed setup: undo is cleared, the text is loaded, and one undo entry is pushed with
        // the current selection start. Pending events are processed, so only the dispatch below is
        // timed.
        state.PauseTiming();
        road.undo.reset();
        road.view.setText(text);
        if (tok == QLatin1String("soNUP")) // from the last line, so that there is a line to move
            road.view.setSelStart(length);
        road.undo.Push(text, road.view.selStart(), 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        road.commands.despatcher().dispatch(tok);
    }
    // N is the character count, which lets the oN complexity fit across the three sizes.
    state.SetComplexityN(length);
    state.counters["chars"] = length;
}

const char *const tokens[] = {"ccUPP", "ccLOW", "ccREV", "ccTIT", "ccINC", "ccSEN", "ccCAP", "edSTR", "edPLA",
                              "edCRL", "edUDC", "edHDC", "edEOL", "foTRA", "foTRM", "foSSP", "foT2S", "foS2T",
                              "foPAR", "soALP", "soNUM", "soREV", "soNUP", "soNUD", "soKEY", "liRMB", "liREM",
                              "liRLN", "chPNC"};

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller set one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Config and data are pointed at a temporary folder, which is removed when dir is destroyed at
    // the end of main. The settings store is reloaded after the variables are set.
    QTemporaryDir dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toUtf8());
    qputenv("MURVANE_DATA_DIR", dir.path().toUtf8());
    SettingsStore::instance().reload();
    // These scoped replacements stay in place for every benchmark run below.
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedSilentSound sound;

    for (const char *token : tokens) {
        // Each token runs as "dispatch/<token>" at three sizes, with about 65 characters a line in
        // each.
        benchmark::RegisterBenchmark((std::string("dispatch/") + token).c_str(), runTool, token)
            ->Args({16384, 250})
            ->Args({32768, 500})
            ->Args({65535, 1000})
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    }
    // Flags are parsed only after all benchmarks are registered.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
