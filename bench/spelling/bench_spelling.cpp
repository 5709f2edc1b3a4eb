// Hunspell checking speed: a 65,535-character English text of about 11,000 words with 1%
// misspelt, errors located without suggestions; and the suggestions of one error against
// what Hunspell itself needs for them.
#include "dictionarystems.h"

#include "core/platform/messages/messageservice.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/suggestionsources.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <random>

namespace {

// The dictionary's stems and short common words, as English text is full of them.
QStringList vocabulary()
{
    QStringList words = dictionaryStems();
    // Each short word is added 60 times, so a random draw picks it 60 times as often as a word
    // listed once.
    for (const char *w : {"the", "of", "and", "a", "to", "in", "is", "it", "that", "was", "for", "on", "are", "with"})
        for (int i = 0; i < 60; ++i)
            words << QString::fromLatin1(w);
    return words;
}

const QString &sampleText()
{
    // Built once, on the first call, and shared by every iteration and repetition.
    static const QString text = [] {
        const QStringList words = vocabulary();
        // The fixed seed 11 gives the same text, and so the same errors, on every run.
        std::mt19937 random(11);
        QString t;
        int count = 0;
        while (true) {
            QString word = words.at(int(random() % words.size()));
            ++count;
            // Every 100th word gets "qx" in its middle: "brown" (size 5) is split at 5/2 = 2 and
            // becomes "brqxown".
            if (count % 100 == 0) // 1% misspelt
                word.insert(int(word.size() / 2), QStringLiteral("qx"));
            // Every 12th word ends a sentence.
            const QString sep = (count % 12 == 0) ? QStringLiteral(". ") : QStringLiteral(" ");
            // The first word that would pass 65,535 characters is dropped, and the loop ends.
            if (t.size() + word.size() + sep.size() > 65535)
                break;
            t += word + sep;
        }
        // Spaces pad the text to exactly 65,535 characters.
        t += QString(65535 - t.size(), QLatin1Char(' '));
        return t;
    }();
    return text;
}

void BM_HunspellCheck65535(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    const QString &text = sampleText();
    qint64 errors = 0;
    for (auto _ : state) {
        // Creating and starting the engine is left out of the timing, so only Spell is measured.
        state.PauseTiming();
        auto spelling = std::make_unique<CSpelling>(); // a fresh engine: nothing remembered
        spelling->init(CSpelling::Hunspell);
        state.ResumeTiming();
        spelling->Spell(text);
        // The last iteration's count is the one reported.
        errors = spelling->SpellingErrors()->Count();
        state.PauseTiming();
        spelling.reset();
        state.ResumeTiming();
    }
    state.counters["chars"] = double(text.size());
    // Tokens between spaces, so a word followed by a period counts once.
    state.counters["words"] = double(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    state.counters["errors"] = double(errors);
}
// Ten iterations only, since each one checks the whole text.
BENCHMARK(BM_HunspellCheck65535)->Unit(benchmark::kMillisecond)->Iterations(10);

// Cycled through in order by the suggestion benchmarks.
const QStringList misspelt = {QStringLiteral("recieve"), QStringLiteral("seperate"), QStringLiteral("definately"),
                              QStringLiteral("occured"), QStringLiteral("untill"), QStringLiteral("wierd")};

void BM_SuggestionsOfOneError(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    // One engine for all iterations; only the suggestion source is renewed.
    auto engine = std::make_shared<HunspellEngine>();
    engine->init(QStringLiteral("/usr/share/hunspell/en_GB.aff"), QStringLiteral("/usr/share/hunspell/en_GB.dic"));
    int i = 0;
    for (auto _ : state) {
        // A fresh memo each time: what the first showing of an error costs.
        auto source = std::make_shared<HunspellSuggestionSource>(engine);
        CSpellingError error;
        // The index wraps after six words, so the seventh iteration asks for "recieve" again.
        const QString &word = misspelt.at(i++ % misspelt.size());
        error.init(word, 0, qint32(word.size()), 1);
        error.setSuggestionSource(source);
        benchmark::DoNotOptimize(error.SpellingSuggestions()->Count());
    }
}
BENCHMARK(BM_SuggestionsOfOneError)->Unit(benchmark::kMillisecond);

void BM_HunspellSuggestItself(benchmark::State &state)
{
    // Hunspell called directly, with no wrapper, as the baseline for the suggestion costs above.
    Hunspell hunspell("/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic");
    int i = 0;
    for (auto _ : state) {
        const std::string word = misspelt.at(i++ % misspelt.size()).toStdString();
        benchmark::DoNotOptimize(hunspell.suggest(word).size());
    }
}
BENCHMARK(BM_HunspellSuggestItself)->Unit(benchmark::kMillisecond);

void BM_SuggestionsShownAgain(benchmark::State &state)
{
    ScopedScriptedMessages messages;
    auto engine = std::make_shared<HunspellEngine>();
    engine->init(QStringLiteral("/usr/share/hunspell/en_GB.aff"), QStringLiteral("/usr/share/hunspell/en_GB.dic"));
    // One source for every iteration, so each ask after the first repeats a word the source has
    // already answered.
    auto source = std::make_shared<HunspellSuggestionSource>(engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(source->suggest(QStringLiteral("recieve"))->Count());
}
BENCHMARK(BM_SuggestionsShownAgain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The data and config variables both point into this directory, which is deleted when main
    // returns.
    QTemporaryDir data;
    // Set only when empty, so a value from the caller's environment wins.
    if (qEnvironmentVariableIsEmpty("MURVANE_PROGRAM_DIR"))
        qputenv("MURVANE_PROGRAM_DIR", MURVANE_BIN_DIR);
    qputenv("MURVANE_DATA_DIR", data.path().toLocal8Bit());
    qputenv("MURVANE_CONFIG_DIR", data.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
