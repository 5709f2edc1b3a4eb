#pragma once

#include <QString>

// Deterministic texts for the engine benchmarks, with CR LF line ends.
namespace BenchTexts {

// "prose", "code", "lists", "longline" or "mixed" (the three kinds in turn), of exactly
// `length` characters.
QString generate(const QString &kind, qsizetype length);

} // namespace BenchTexts
