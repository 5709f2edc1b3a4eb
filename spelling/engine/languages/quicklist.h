#pragma once

#include <QString>
#include <QVector>

// The quick list of check languages that the dictionary quick list offers before a check,
// read from the section "Spelling" of the settings for the active provider.
namespace QuickList {

struct Line {
    QString text;  // LangLocal + " - " + Description
    qint32 data;   // the Word language identifier, or the Hunspell language's running number
};

struct Lines {
    QVector<Line> lines;
    // The line to select: the stored language's, else the first; -1 when there is none.
    int selected = -1;
};

// The lines of the provider (FillSpelling): Word (0) from "DictionaryList", "QuickList" and
// "LangID"; Hunspell (1) from "HunLangList", "HunQuickList" and "HunLocale"; none for the
// others. Quick-list items that the language list lacks are skipped. A failure (an entry
// with too few fields, an identifier that is not a number, a language listed twice) is
// reported ("dlgDicQuickList", "FillSpelling") and the lines read so far stay.
Lines fill(qint32 provider);

// "Microsoft Word", "Hunspell", "After the Deadline", "Ginger"; empty for another number.
QString providerName(qint32 provider);

} // namespace QuickList
