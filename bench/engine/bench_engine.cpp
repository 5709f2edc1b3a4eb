// Every text-engine member on generated texts of 64 KB, 1 MB and 10 MB (prose, code, lists,
// one very long line), on pathological texts of 65,535 characters (among them lines and
// keywords in orders made against the sorts' middle pivot, in organ-pipe order, and the same
// keywords shuffled), and on a file of your own. "UpperCaseCommand" is the main window's plain
// upper case (what the command runs on the text), beside the engine's "UpperCase".
//
//   bench_engine [--file=PATH] [google benchmark flags, e.g. --benchmark_filter=Sort/]
//   bench_engine --time=MEMBER --file=PATH     one call on the file (LF or CR LF), best of 3, in ms
//   bench_engine --write=KIND:CHARS:PATH       writes a generated text with LF line ends
//
// Names are MEMBER/INPUT, e.g. "Sort/prose-1M", "HTMLdecode/patho-refs".
//
// A member that takes a few hundred KB can time far slower in a run limited by
// --benchmark_filter than in a whole run: the C library gives the top of its heap back to the
// system once what is freed there passes a threshold that it raises with the largest block
// freed so far (the 10 MB texts raise it far), and every later call then takes fresh pages,
// tens of microseconds each on a virtual machine. Run both sides of a comparison the same way;
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=33554432
// keeps the heap, and so times the member alone.

#include "benchtexts.h"

#include "core/platform/messages/messageservice.h"
#include "mainwindow/commands/selectioncommands.h"
#include "tests/texttools/sortorders.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/textlines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

// Message boxes answer at once and are not kept.
class SilentMessages : public MessageService {
public:
    Msg::Answer show(const QString &, const QString &, Msg::Buttons, Msg::Icon, int) override
    {
        return Msg::Answer::OK;
    }
};

using Member = std::function<QString(const QString &)>;

const cTextMethods tm;

std::vector<std::pair<QString, Member>> members()
{
    std::vector<std::pair<QString, Member>> m = {
        {"Count", [](const QString &t) { return tm.Count(t, QStringLiteral("the")); }},
        {"KeywordSort", [](const QString &t) { return tm.KeywordSort(t); }},
        {"Sort", [](const QString &t) { return tm.Sort(t); }},
        {"Numsort", [](const QString &t) { return tm.Numsort(t); }},
        {"SortReverse", [](const QString &t) { return tm.SortReverse(t); }},
        {"ReverseCase", [](const QString &t) { return tm.ReverseCase(t); }},
        {"SentenceCase", [](const QString &t) { return tm.SentenceCase(t); }},
        {"Capitalise", [](const QString &t) { return tm.Capitalise(t, false); }},
        {"InitialCaps", [](const QString &t) { QString s = t; return tm.InitialCaps(s, 1, int(s.size())); }},
        {"TitleCase", [](const QString &t) { return tm.TitleCase(t, 0, int(t.size())); }},
        {"TrimTrail", [](const QString &t) { return tm.TrimTrail(t); }},
        {"LTrimWhiteSpace", [](const QString &t) { return tm.LTrimWhiteSpace(t); }},
        {"TrimWhiteSpace", [](const QString &t) { return tm.TrimWhiteSpace(t); }},
        {"SingleSpace", [](const QString &t) { return tm.SingleSpace(t); }},
        {"PlainChars", [](const QString &t) { return tm.PlainChars(t); }},
        {"CurlyQuotes", [](const QString &t) { return tm.CurlyQuotes(t); }},
        {"URLdecode", [](const QString &t) { return tm.URLdecode(t); }},
        {"HTMLdecode", [](const QString &t) { return tm.HTMLdecode(t); }},
        {"RegularEOL", [](const QString &t) { return tm.RegularEOL(t); }},
        {"Stripmail", [](const QString &t) { return tm.Stripmail(t); }},
        {"WordWrap", [](const QString &t) { return tm.WordWrap(t, 75, false, false, false); }},
        {"WordWrapJustify", [](const QString &t) { return tm.WordWrap(t, 60, true, false, true); }},
        {"removeExtraLines", [](const QString &t) { return tm.removeExtraLines(t, true, true); }},
        {"Paragraph", [](const QString &t) { return tm.Paragraph(t); }},
        {"Indent", [](const QString &t) { return tm.Indent(t, QStringLiteral("    ")); }},
        {"Unindent", [](const QString &t) { return tm.Unindent(t, QStringLiteral("    ")); }},
        {"Tab2space", [](const QString &t) { QString s = t; int offset = 0; return tm.Tab2space(s, offset, 8); }},
        {"Spaces2tab", [](const QString &t) { QString s = t; return tm.Spaces2tab(s); }},
        {"number", [](const QString &t) { return tm.number(t, 1, 0, 0, false); }},
        {"LineNumber", [](const QString &t) { return tm.LineNumber(t, 1, 1, 1, false, true, false); }},
        {"removeNumbers", [](const QString &t) { return tm.removeNumbers(t); }},
        {"RemoveLineNumbers", [](const QString &t) { return tm.RemoveLineNumbers(t); }},
        {"removeBullets", [](const QString &t) { return tm.removeBullets(t); }},
        {"checkPunctuation", [](const QString &t) { return tm.checkPunctuation(t, true); }},
        {"showStatistics", [](const QString &t) { tm.showStatistics(t, t.left(t.size() / 2)); return QString(); }},
        {"UpperCase", [](const QString &t) { return TextLines::toUpper(t); }},
        {"UpperCaseCommand", [](const QString &t) { return SelectionCommands::upperCase(t); }},
        // Not a member: a plain copy of the text, the floor of every member that writes a new
        // text, and of its growth from the texts that fit the processor caches to those that do not.
        {"Copy", [](const QString &t) { return QString(t.constData(), t.size()); }},
    };
    return m;
}

QString pathological(const QString &kind)
{
    constexpr qsizetype n = 65535;
    QString t;
    if (kind == QLatin1String("dots")) {
        t = QString(n, QLatin1Char('.'));
    } else if (kind == QLatin1String("equal-lines")) {
        while (t.size() < n)
            t += QStringLiteral("the same line\r\n");
    } else if (kind == QLatin1String("one-word")) {
        while (t.size() < n)
            t += QStringLiteral("abcdefghij");
    } else if (kind == QLatin1String("refs")) {
        for (int i = 0; i < 20000; ++i)
            t += QStringLiteral("&#1");
        while (t.size() < n)
            t += QLatin1Char('x');
    } else if (kind == QLatin1String("escapes")) {
        // Web addresses made of escapes: UTF-8 sequences of two, three and four bytes,
        // Windows-1252 escapes, a cut sequence and an escaped "%" among plain characters.
        while (t.size() < n)
            t += QStringLiteral("q=caf%C3%A9+%E2%82%AC%205%25&x=%E9t%E9%F0%9F%98%80%E2%82/");
    } else if (kind == QLatin1String("tabs")) {
        t = QString(30000, QLatin1Char('\t'));
        while (t.size() < n)
            t += QStringLiteral("word ");
    } else if (kind.startsWith(QLatin1String("sort-"))) {
        // Five-digit lines (or keywords) whose order defeats the middle pivot of the sorts, and
        // the same lines shuffled: what those orders cost beside an ordinary order.
        const int count = SortOrders::linesFor(n);
        std::vector<int> values;
        if (kind.contains(QLatin1String("organ"))) {
            values = SortOrders::organPipe(count);
        } else if (kind.contains(QLatin1String("shuffled"))) {
            values = SortOrders::organPipe(count);
            std::shuffle(values.begin(), values.end(), std::mt19937(1));
        } else {
            values = SortOrders::againstMiddlePivot(count);
        }
        t = SortOrders::numberLines(values);
        if (kind.endsWith(QLatin1String("keywords")))
            t.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        return t;
    }
    t.truncate(n);
    return t;
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    QString t = QString::fromUtf8(f.readAll());
    // The engine's texts end their lines with CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

qsizetype parseSize(const QString &s)
{
    const QString u = s.toUpper();
    if (u.endsWith(QLatin1Char('K')))
        return u.chopped(1).toLongLong() * 1024;
    if (u.endsWith(QLatin1Char('M')))
        return u.chopped(1).toLongLong() * 1024 * 1024;
    return u.toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilentMessages silent;
    MessageService::install(&silent);

    QString file, timeMember, write;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--file=")))
            file = a.mid(7);
        else if (a.startsWith(QLatin1String("--time=")))
            timeMember = a.mid(7);
        else if (a.startsWith(QLatin1String("--write=")))
            write = a.mid(8);
        else
            rest.push_back(argv[i]);
    }

    if (!write.isEmpty()) {
        const QStringList parts = write.split(QLatin1Char(':'));
        QString text = BenchTexts::generate(parts.value(0), parseSize(parts.value(1)));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QFile f(parts.value(2));
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(text.toUtf8());
        return 0;
    }

    const auto all = members();
    if (!timeMember.isEmpty()) {
        const QString text = readText(file);
        for (const auto &[name, member] : all) {
            if (name != timeMember)
                continue;
            qint64 best = -1;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer timer;
                timer.start();
                const QString out = member(text);
                const qint64 ns = timer.nsecsElapsed();
                benchmark::DoNotOptimize(out.size());
                if (best < 0 || ns < best)
                    best = ns;
            }
            std::printf("%.3f\n", double(best) / 1e6);
            return 0;
        }
        std::fprintf(stderr, "no member %s\n", qPrintable(timeMember));
        return 2;
    }

    // The inputs, each made when a benchmark first needs it and kept.
    static std::map<QString, std::function<QString()>> makers;
    static std::map<QString, QString> made;
    for (const char *kind : {"prose", "code", "lists", "longline"})
        for (const auto &[label, size] : std::initializer_list<std::pair<const char *, qsizetype>>{
                 {"64K", 64 * 1024}, {"1M", 1024 * 1024}, {"10M", 10 * 1024 * 1024}})
            makers[QStringLiteral("%1-%2").arg(QLatin1String(kind), QLatin1String(label))] = [kind, size = size] {
                return BenchTexts::generate(QLatin1String(kind), size);
            };
    for (const char *kind : {"dots", "equal-lines", "one-word", "refs", "escapes", "tabs", "sort-against-pivot",
                             "sort-organ-pipe", "sort-shuffled", "sort-against-pivot-keywords", "sort-organ-pipe-keywords",
                             "sort-shuffled-keywords"})
        makers[QStringLiteral("patho-") + QLatin1String(kind)] = [kind] { return pathological(QLatin1String(kind)); };
    if (!file.isEmpty())
        makers[QStringLiteral("file")] = [file] { return readText(file); };

    for (const auto &[name, member] : all) {
        for (const auto &entry : makers) {
            const QString label = entry.first;
            const Member call = member;
            auto *b = benchmark::RegisterBenchmark(
                (name + QLatin1Char('/') + label).toStdString().c_str(), [call, label](benchmark::State &state) {
                    auto it = made.find(label);
                    if (it == made.end())
                        it = made.emplace(label, makers[label]()).first;
                    const QString &input = it->second;
                    // Two untimed calls first: the first ones of a size take fresh pages from
                    // the system (page faults), which would weigh on the few timed calls of
                    // the large texts and not on the many of the small ones.
                    if (input.size() >= 1024 * 1024) {
                        for (int warm = 0; warm < 2; ++warm) {
                            QString out = call(input);
                            benchmark::DoNotOptimize(out.constData());
                        }
                    }
                    for (auto _ : state) {
                        QString out = call(input);
                        // constData: data() would copy a result that shares the input.
                        benchmark::DoNotOptimize(out.constData());
                    }
                    state.SetBytesProcessed(qint64(state.iterations()) * input.size() * 2);
                });
            b->Unit(benchmark::kMillisecond);
            if (label.endsWith(QLatin1String("10M")))
                b->Iterations(2);
            else if (label.endsWith(QLatin1String("1M")))
                b->Iterations(5);
            else
                b->MinTime(0.05);
        }
    }

    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
