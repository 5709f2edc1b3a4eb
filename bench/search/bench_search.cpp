// Replace All and Find All on a full-size text (65,535 characters) in a QPlainTextEdit view:
// the engine, the one write into the view, and for Find All the filling of the results window;
// Find Next on the same text; and wildcard Find All over one long word or digit run, with and
// without the skip run.
//
//   QT_QPA_PLATFORM=offscreen bench_search --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// /0 is the QPlainTextEdit view, /1 the view in memory: /0 minus /1 of one mode is what the
// widget adds to it, about the write alone (BM_WriteOnly) in every mode.
//
// Comparing two commits: build each in a folder of its own, with the same options, e.g.
//   git worktree add --detach ../before <commit>
//   cmake -S ../before -B ../before/build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMURVANE_BENCH=ON
//   cmake --build ../before/build-bench --target bench_search      (and the same for the other)
// then run the two alternately in one sitting, several rounds, and compare the medians of the
// same round; other work on the machine moves every figure, so note the load with each round
// (cat /proc/loadavg) and take the figures of the quietest:
//   for round in 1 2 3; do for tree in ../before .; do cat /proc/loadavg
//     QT_QPA_PLATFORM=offscreen $tree/build-bench/bin/bench_search --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true --benchmark_filter='ReplaceAllEvery_|WriteOnly'; done; done
// (the command on one line)
// valgrind --tool=callgrind counts instructions, which the load does not move.

#include "benchprose.h"

#include "search/dialogs/frmsearchresults.h"
#include "search/engine/csearch.h"

#include "core/platform/messages/messageservice.h"
#include "core/platform/text/plaintexteditview.h"
#include "core/platform/regex/vbregexp.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLength = 65535;

// Prose of exactly kLength characters in lines of about 70, with many "e"s.
QString prose()
{
    return benchProse(kLength);
}

// 10,000 "x" among other text, in lines of ten hits.
QString tenThousandHits()
{
    QString text;
    for (int i = 0; i < 10000; ++i) {
        text += QStringLiteral("x abc ");
        if (i % 10 == 9)
            text += QStringLiteral("\r\n");
    }
    while (text.size() < kLength)
        text += QLatin1Char('z');
    return text;
}

// The engine's host: a QPlainTextEdit view (or, to tell the engine's share from the widget's,
// a view in memory), and a results window made and filled per Find All.
class BenchHost : public SearchHost {
public:
    BenchHost() : m_view(&m_edit) {}
    TextView &textView() override { return m_inMemory ? static_cast<TextView &>(m_memory) : m_view; }
    void setDirection(SearchDirection) override {}
    void showResults(const QString &heading, const FindAllResults &results) override
    {
        frmSearchResults window(m_view, m_edit.font());
        window.setHeading(heading);
        window.setResults(results);
        window.show();
        QCoreApplication::processEvents();
        m_shown = int(window.lstResults() != nullptr);
    }
    QPlainTextEdit m_edit;
    PlainTextEditView m_view;
    MemoryTextView m_memory;
    bool m_inMemory = false;
    int m_shown = 0;
};

struct Fixture {
    Fixture()
    {
        MessageService::install(&messages);
    }
    ScriptedMessageService messages;
    BenchHost host;
    CSearch engine{&host};
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

enum Mode { Simple, Wildcard, RegExp };

// range(0): 0 the QPlainTextEdit view, 1 the view in memory.
void replaceAll(benchmark::State &state, Mode mode, const QString &text, const QString &search)
{
    Fixture &f = fixture();
    f.host.m_inMemory = state.range(0) == 1;
    TextView &view = f.host.textView();
    // Every text here is searched for its "e"s (or for every character of a text of "e"s).
    const int hits = int(text.count(QLatin1Char('e')));
    for (auto _ : state) {
        state.PauseTiming();
        view.setText(text);
        state.ResumeTiming();
        switch (mode) {
        case Simple: f.engine.SimpleReplaceAll(search, QStringLiteral("E"), false, true, false, true, true); break;
        case Wildcard:
            f.engine.WildcardReplaceAll(search, QStringLiteral("E"), false, true, false, true, 4, ".", ",", true);
            break;
        case RegExp: f.engine.RegExpReplaceAll(search, QStringLiteral("E"), true, true, true); break;
        }
    }
    state.counters["hits"] = hits;
    state.counters["length"] = double(view.text().size());
}

void BM_ReplaceAllE_Simple(benchmark::State &s) { replaceAll(s, Simple, prose(), QStringLiteral("e")); }
void BM_ReplaceAllE_Wildcard(benchmark::State &s) { replaceAll(s, Wildcard, prose(), QStringLiteral("e")); }
void BM_ReplaceAllE_RegExp(benchmark::State &s) { replaceAll(s, RegExp, prose(), QStringLiteral("e")); }
// 65,535 "e"s on one line: every character is a hit.
QString everyCharacter() { return QString(kLength, QLatin1Char('e')); }
// The same in lines of 70 (the line breaks are no hits).
QString everyCharacterInLines()
{
    QString text;
    while (text.size() < kLength)
        text += QString(70, QLatin1Char('e')) + QStringLiteral("\r\n");
    text.truncate(kLength);
    return text;
}

void BM_ReplaceAllEvery_Simple(benchmark::State &s) { replaceAll(s, Simple, everyCharacter(), QStringLiteral("e")); }
void BM_ReplaceAllEvery_Wildcard(benchmark::State &s) { replaceAll(s, Wildcard, everyCharacter(), QStringLiteral("?")); }
void BM_ReplaceAllEvery_RegExp(benchmark::State &s) { replaceAll(s, RegExp, everyCharacter(), QStringLiteral(".")); }
void BM_ReplaceAllEveryInLines_Simple(benchmark::State &s)
{
    replaceAll(s, Simple, everyCharacterInLines(), QStringLiteral("e"));
}
void BM_ReplaceAllEveryInLines_Wildcard(benchmark::State &s)
{
    replaceAll(s, Wildcard, everyCharacterInLines(), QStringLiteral("?"));
}
void BM_ReplaceAllEveryInLines_RegExp(benchmark::State &s)
{
    replaceAll(s, RegExp, everyCharacterInLines(), QStringLiteral("."));
}

// Only the one write of the result into the view (the widget's own share).
void BM_WriteOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    f.host.m_inMemory = false;
    const QString text = state.range(0) == 0 ? everyCharacter() : everyCharacterInLines();
    for (auto _ : state) {
        state.PauseTiming();
        f.host.m_view.setText(QStringLiteral("x"));
        state.ResumeTiming();
        f.host.m_view.setText(text);
    }
}

void BM_FindAll10000_Simple(benchmark::State &state)
{
    Fixture &f = fixture();
    f.host.m_inMemory = false;
    f.host.m_view.setText(tenThousandHits());
    for (auto _ : state)
        f.engine.SimpleFindAll(QStringLiteral("x"), false, true, false);
    state.counters["hits"] = double(f.engine.results().size());
}

void BM_FindAll10000_RegExp(benchmark::State &state)
{
    Fixture &f = fixture();
    f.host.m_inMemory = false;
    f.host.m_view.setText(tenThousandHits());
    for (auto _ : state) {
        const int count = f.engine.RegExpFindAll(f.host.m_view.text(), QStringLiteral("x"), true);
        f.host.showResults(CSearch::resultsHeading(count, QStringLiteral("x")), f.engine.results());
    }
    state.counters["hits"] = double(f.engine.results().size());
}

// Find Next in the regular-expression mode on the 65,535-character prose in the
// QPlainTextEdit view: range(0) 0 down from the start to a word on the last line, 1 up from
// the end to the last "e" (every "e" before the caret is a match), 2 down from the middle to
// the next line break.
void BM_FindNext_RegExp(benchmark::State &state)
{
    Fixture &f = fixture();
    f.host.m_inMemory = false;
    QString text = prose();
    text.replace(text.size() - 4, 4, QStringLiteral("QZQ."));
    f.host.m_view.setText(text);
    const QString pattern = state.range(0) == 0 ? QStringLiteral("QZQ")
        : state.range(0) == 1                   ? QStringLiteral("e")
                                                : QStringLiteral("\\n");
    const int caret = state.range(0) == 0 ? 0 : state.range(0) == 1 ? int(text.size()) : int(text.size()) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        f.host.m_view.select(caret, 0);
        state.ResumeTiming();
        f.engine.RegExpSearch(f.host.m_view.text(), pattern, state.range(0) == 1, state.range(0) == 0, true);
    }
    state.counters["selStart"] = f.host.m_view.selStart();
    state.counters["errors"] = double(f.messages.shown().size());
}

// Find All of a wildcard that fails at every start of one long run: «@;» in a word of
// range(1) letters, «#x» in a run of range(1) digits (range(0) 0 and 1), in the view in memory.
// range(2) 0: the wildcard operation, which searches with the translation and its skip run;
// 1: the same translation searched as a regular expression without it, as the wildcard
// operations did before, with the operation's time budget lifted so that the whole search is
// timed; 2: the same with the program's budget, which it runs out of at full length (error 28).
// All find nothing in the same text; "errors" counts the reports.
void BM_FindAllLongRun(benchmark::State &state)
{
    Fixture &f = fixture();
    f.host.m_inMemory = true;
    const bool digits = state.range(0) == 1;
    const QString wildcard = digits ? QStringLiteral("#x") : QStringLiteral("@;");
    f.host.m_memory.setText(QString(int(state.range(1)), digits ? QLatin1Char('7') : QLatin1Char('w')));
    const bool withoutRun = state.range(2) >= 1;
    const QString translation
        = f.engine.translateWildcardsToRegExp(wildcard, false, false, 4, QStringLiteral(","), QStringLiteral("."));
    const int limit = VbRegExp::Budget::limit();
    if (state.range(2) == 1)
        VbRegExp::Budget::setLimit(600000);
    f.messages.clear();
    int count = 0;
    for (auto _ : state) {
        if (withoutRun)
            count = f.engine.RegExpFindAll(f.host.m_memory.text(), translation, true);
        else
            count = f.engine.WildcardFindAll(wildcard, false, true, false, 4, QStringLiteral("."), QStringLiteral(","));
    }
    VbRegExp::Budget::setLimit(limit);
    state.counters["hits"] = count;
    state.counters["errors"] = double(f.messages.shown().size());
}

} // namespace

#define REPLACE_ALL(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
REPLACE_ALL(BM_ReplaceAllE_Simple);
REPLACE_ALL(BM_ReplaceAllE_Wildcard);
REPLACE_ALL(BM_ReplaceAllE_RegExp);
REPLACE_ALL(BM_ReplaceAllEvery_Simple);
REPLACE_ALL(BM_ReplaceAllEvery_Wildcard);
REPLACE_ALL(BM_ReplaceAllEvery_RegExp);
REPLACE_ALL(BM_ReplaceAllEveryInLines_Simple);
REPLACE_ALL(BM_ReplaceAllEveryInLines_Wildcard);
REPLACE_ALL(BM_ReplaceAllEveryInLines_RegExp);
BENCHMARK(BM_WriteOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAll10000_Simple)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAll10000_RegExp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext_RegExp)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindAllLongRun)
    ->ArgsProduct({{0, 1}, {4096, 16384, 65535}, {0}})
    ->ArgsProduct({{0, 1}, {4096, 16384}, {1}})
    ->ArgsProduct({{0, 1}, {65535}, {2}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
