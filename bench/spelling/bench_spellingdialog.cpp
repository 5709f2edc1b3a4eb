// The spelling dialog on a full-size text (65,535 characters, Hunspell en-gb):
//   BM_OpenAndShowFirstError     CheckSpelling until the first error is shown in the modal
//                                dialog (provider start with its dictionary, the check, the
//                                copy loaded and coloured, the first error's suggestions, the
//                                dialog shown and painted).
//   BM_ProviderShareOfOpening    the provider's part of that, done the same way without the
//                                dialog: a new provider started, the text checked and the first
//                                error's suggestions made; the rest is the dialog's own share.
//   BM_NextError                 "Ignore": from the click until the next error is shown and
//                                painted, for a word whose suggestions were already asked for
//                                in this check (the misspellings of a text repeat).
//   BM_NextErrorNewWord          the same for a word met the first time, which includes
//                                Hunspell's suggestions; BM_HunspellSuggest is that part alone.
//   BM_ChangeAll1000             "Change All" on a word with 1,000 places: every place
//                                changed (each its own undo step) and the next other error
//                                shown and painted.
//   BM_MemoryOf1000Changes       heap growth over 1,000 "Change" clicks on the same text (each
//                                one undo step), in MB (the counter; the time is not the point).
//
//   bench_spellingdialog --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "dictionarystems.h"

#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/platform/messages/messageservice.h"
#include "spelling/dialogs/dlgspelling.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <malloc.h>

#include <random>

namespace {

const QStringList misspelt = {"recieve", "seperate", "definately", "occured", "untill", "wierd", "anothr",
                              "beleive", "goverment", "tommorow", "neccessary", "acheive", "calender",
                              "concious", "existance", "foriegn", "freind", "happend", "independant",
                              "knowlege", "libary", "mispell", "noticable", "persue", "reccomend"};

// 65,535 characters of lines of about 70: every `every`-th word is `word` (at most `places`
// times), and `share` of the other words (in 15ths) are misspellings drawn from the list above.
QString sampleText(const QString &word, int every, int share, int places = 0)
{
    const QStringList words = dictionaryStems();
    std::mt19937 random(11);
    QString t;
    int line = 0;
    for (int i = 1;; ++i) {
        QString w;
        if (every > 0 && i % every == 0 && places-- > 0)
            w = word;
        else if (int(random() % 15) < share)
            w = misspelt.at(int(random() % misspelt.size()));
        else
            w = words.at(int(random() % words.size()));
        QString sep = QStringLiteral(" ");
        line += int(w.size()) + 1;
        if (line > 70) {
            sep = QStringLiteral("\r");
            line = 0;
        }
        if (t.size() + w.size() + sep.size() > 65535)
            break;
        t += w + sep;
    }
    t += QString(65535 - t.size(), QLatin1Char(' '));
    return t;
}

dlgSpelling &dialog()
{
    return DialogBase::single<dlgSpelling>();
}

QPushButton *button(QDialog &d, const char *name)
{
    return d.findChild<QPushButton *>(QLatin1String(name));
}

// Clicks and lets the window paint.
void clickAndPaint(QPushButton *b)
{
    b->click();
    QCoreApplication::processEvents();
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_OpenAndShowFirstError(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    ModalScript::Scope script;
    const QString text = sampleText(QString(), 0, 8);
    qint64 errors = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        ModalScript::next(QStringLiteral("dlgSpelling"), [&](QDialog &d) {
            QCoreApplication::processEvents(); // painted
            seconds = timer.nsecsElapsed() / 1e9;
            errors = dialog().session().errors()->Count();
            button(d, "cmdCancel")->click();
        });
        timer.start();
        dialog().CheckSpelling(text, -1, false);
        state.SetIterationTime(seconds);
    }
    state.counters["chars"] = double(text.size());
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_OpenAndShowFirstError)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ignore to the next error, painted. With userPause the idle time between two moves is
// given to the dialog before the click (a user looks at an error before moving on), and the
// click is followed by a synchronous paint only; without it the click and every event it
// leaves behind are timed.
void nextError(benchmark::State &state, bool newWords, bool userPause = false)
{
    ScopedScriptedMessages messages;
    ModalScript::Scope script;
    const QString text = sampleText(QString(), 0, 8);
    ModalScript::next(QStringLiteral("dlgSpelling"), [&](QDialog &d) {
        QPushButton *ignore = button(d, "cmdIgnore");
        QSet<QString> seen;
        // Walk until the next error is of the kind measured, unmeasured.
        auto skipTo = [&] {
            for (;;) {
                const QString next = dialog().session().errors()->Item(dialog().session().index() + 1)->ErrorText();
                if (seen.contains(next) != newWords)
                    return;
                clickAndPaint(ignore);
                seen.insert(d.findChild<QLineEdit *>(QStringLiteral("labMistake"))->text());
            }
        };
        seen.insert(d.findChild<QLineEdit *>(QStringLiteral("labMistake"))->text());
        for (auto _ : state) {
            state.PauseTiming();
            skipTo();
            if (userPause)
                QCoreApplication::processEvents();
            state.ResumeTiming();
            if (userPause) {
                ignore->click();
                d.repaint();
            } else {
                clickAndPaint(ignore);
            }
            state.PauseTiming();
            seen.insert(d.findChild<QLineEdit *>(QStringLiteral("labMistake"))->text());
            state.ResumeTiming();
        }
        button(d, "cmdCancel")->click();
    });
    dialog().CheckSpelling(text, -1, false);
}

void BM_ProviderShareOfOpening(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    const QString text = sampleText(QString(), 0, 8);
    for (auto _ : state) {
        auto spelling = std::make_unique<CSpelling>();
        spelling->init(CSpelling::Hunspell);
        spelling->Spell(text);
        benchmark::DoNotOptimize(spelling->SpellingErrors()->Item(1)->SpellingSuggestions()->Count());
        // Released after the measurement, as the dialog releases its provider after the
        // check.
        state.PauseTiming();
        spelling.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProviderShareOfOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NextError(benchmark::State &state)
{
    nextError(state, false);
}
BENCHMARK(BM_NextError)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_NextErrorNewWord(benchmark::State &state)
{
    nextError(state, true);
}
BENCHMARK(BM_NextErrorNewWord)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_NextErrorNewWordAfterPause(benchmark::State &state)
{
    nextError(state, true, true);
}
BENCHMARK(BM_NextErrorNewWordAfterPause)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HunspellSuggest(benchmark::State &state)
{
    Hunspell hunspell("/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic");
    int i = 0;
    for (auto _ : state) {
        const std::string word = misspelt.at(i++ % misspelt.size()).toStdString();
        benchmark::DoNotOptimize(hunspell.suggest(word).size());
    }
}
BENCHMARK(BM_HunspellSuggest)->Unit(benchmark::kMillisecond);

void BM_ChangeAll1000(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    ModalScript::Scope script;
    // "wrod" is every 9th word, 1,000 times, and the only misspelling of the text.
    const QString text = sampleText(QStringLiteral("wrod"), 9, 0, 1000);
    int places = 0;
    for (auto _ : state) {
        double seconds = 0;
        ModalScript::next(QStringLiteral("dlgSpelling"), [&](QDialog &d) {
            auto *correction = d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"));
            correction->setText(QStringLiteral("word"));
            QElapsedTimer timer;
            timer.start();
            clickAndPaint(button(d, "cmdChangeAll"));
            seconds = timer.nsecsElapsed() / 1e9;
            places = dialog().session().undoCount();
            // The last place ends the check.
            if (d.isVisible())
                state.SkipWithError("the check did not end after the last place");
        });
        if (!dialog().CheckSpelling(text, -1, false))
            state.SkipWithError("the check did not complete");
        state.SetIterationTime(seconds);
    }
    state.counters["places"] = places;
    state.counters["occurrences"] = double(text.count(QStringLiteral("wrod")));
}
BENCHMARK(BM_ChangeAll1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MemoryOf1000Changes(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    ModalScript::Scope script;
    const QString text = sampleText(QString(), 0, 8);
    double megabytes = 0;
    for (auto _ : state) {
        ModalScript::next(QStringLiteral("dlgSpelling"), [&](QDialog &d) {
            QPushButton *change = button(d, "cmdChange");
            // Every word's suggestions asked for once before measuring: they belong to the
            // provider, not to the changes.
            for (const QString &m : misspelt)
                dialog().session().provider()->hunspellSuggest(m);
            QCoreApplication::processEvents();
            const size_t before = heapInUse();
            for (int i = 0; i < 1000; ++i)
                clickAndPaint(change);
            megabytes = double(heapInUse() - before) / (1024.0 * 1024.0);
            if (dialog().session().undoCount() != 1000)
                state.SkipWithError("not 1,000 changes");
            button(d, "cmdCancel")->click();
        });
        dialog().CheckSpelling(text, -1, false);
    }
    state.counters["MB"] = megabytes;
}
BENCHMARK(BM_MemoryOf1000Changes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir data;
    if (qEnvironmentVariableIsEmpty("MURVANE_PROGRAM_DIR"))
        qputenv("MURVANE_PROGRAM_DIR", MURVANE_BIN_DIR);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MURVANE_DATA_DIR", data.path().toLocal8Bit());
    qputenv("MURVANE_CONFIG_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    Globals::buildConstants();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
