#pragma once

#include <QString>
#include <QStringList>

// The search dialog's remembered values: the section "Search" of the settings store, and its
// two history lists "Search\SearchMRU" (search texts) and "Search\ReplaceMRU" (replacements),
// whose entries are stored under the letters "a" (the newest) to "t".
struct SearchSettings {
    // The direction option; None when no option is chosen.
    enum class Direction { None, Up, Down, FromStart };

    qint32 wholeWords = 0;
    qint32 matchCase = 0;
    qint32 smartReplace = 1;
    qint32 allowSpecial = 0;
    Direction direction = Direction::Up;
    // Whether the lower part was expanded.
    bool more = false;
    // The wildcard position option 0 to 4, -1 when none is chosen.
    qint32 anchor = 4;
    QString decimalSep = QStringLiteral(".");
    QString groupingSep = QStringLiteral(",");
    // The mode's tab: 0 simple, 1 wildcard, 2 regular expression.
    qint32 tab = 0;

    static const QString Section;        // "Search"
    static const QString SearchHistory;  // "Search\SearchMRU"
    static const QString ReplaceHistory; // "Search\ReplaceMRU"
    // The entries a history keeps between runs.
    static constexpr int HistoryLength = 20;

    // Reads the values, each with its default when missing. A number or flag that does not
    // convert or is out of range is reported once (the window as module, "Form_Load") and
    // its default used.
    static SearchSettings load(const QString &window);
    // Writes the values, in the order the dialog's unload writes them.
    void save() const;

    // A history list as stored: one "-" per stored value (at most HistoryLength), then each
    // value put at the index of its letter ("a" is 0). Names that are no letter of the list,
    // or lie beyond the number of values, are left out; their places keep the "-".
    static QStringList loadHistory(const QString &section);
    // Writes the first HistoryLength entries under their letters; value names beyond them
    // stay as they are.
    static void saveHistory(const QString &section, const QStringList &entries);
};
