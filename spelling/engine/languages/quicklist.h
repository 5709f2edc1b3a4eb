#pragma once

#include <QString>
#include <QVector>

// The quick list of check languages that the dictionary quick list offers before a check,
// read from the section "Spelling" of the settings for the active provider.
namespace QuickList {

struct Line {
    QString text;   // LangLocal + " - " + Description
    qint32 data;    // the language identifier (for Hunspell, of its locale in "Locales.txt")
    QString locale; // the Hunspell language's locale; empty for the word processor's
};

struct Lines {
    QVector<Line> lines;
    // The line to select: the stored language's, else the first; -1 when there is none.
    int selected = -1;
};

// The lines of the provider (FillSpelling): Word (0) from "DictionaryList", "QuickList" and
// "LangID"; Hunspell (1) from the languages (HunspellLanguages), those chosen for the quick
// list, and "HunLocale" (default "en-gb"); none for the others. Quick-list items that the
// language list lacks, and Hunspell languages without an identifier in "Locales.txt", are
// skipped. A failure (an entry with too few fields, an identifier that is not a number, a
// language listed twice, no "Locales.txt") is reported ("dlgDicQuickList", "FillSpelling")
// and the lines read so far stay.
Lines fill(qint32 provider);

// "Microsoft Word", "Hunspell", "After the Deadline", "Ginger"; empty for another number.
QString providerName(qint32 provider);

} // namespace QuickList
