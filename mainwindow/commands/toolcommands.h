#pragma once

#include <QString>

#include <functional>

class TextView;
class cTextMethods;

// The command procedures of the text tools without options: each takes the selection
// (widened to whole lines for line tools), the given range, or the whole text when nothing
// is selected, calls its engine member, writes the result back with one replacement, puts
// the selection back and sets its status text.
class ToolCommands {
public:
    ToolCommands(TextView &view, const cTextMethods &engine) : m_view(view), m_engine(engine) {}

    void doReverseCase();
    void doTitleCase();
    void doInitialCaps();
    void doSentenceCase();
    void doCapitalise();
    void doKeywordSort();
    void doSortLines();
    void doNumSort();
    void doReverseLines();
    void doTrimTrail();
    void doTrimWhiteSpace();
    void doSingleSpace();
    void doTab2Space();
    void doSpace2Tab();
    void doParagraph();
    void doStripMail();
    void doURLDecode();
    void doHTMLDecode();
    void doRegularEOL();
    void doPlainChars();
    void doCurlyQuotes();
    void doRemoveBullets();
    void doRemoveNumbers();
    void doRemoveLineNumbers();
    void doCheckPunctuation();
    // chSTAT: the statistics of the whole text and the selection, shown by the engine.
    void doStatistics();

    // The messages that explain the sorting members' "<ERROR>".
    static const QString KeywordSortMessage;
    static const QString SortLinesMessage;
    static const QString ReverseLinesMessage;

    enum class Taken { Selection, WholeLines };
    enum class Reselect { Result, Former, None };
    using Member = std::function<QString(const QString &)>;

    // The common pattern: the text taken, the member called, the result written back and
    // the selection put back as the tool's row says. applyRemoving then writes the
    // removed count on the status line.
    void apply(Taken taken, Reselect reselect, const Member &member);
    void applyRemoving(Taken taken, Reselect reselect, const Member &member);

private:
    void applyCase(Taken taken, const Member &member, const QString &literal);
    enum class SortKind { Keyword, Lines, Reverse };
    void sort(SortKind kind, const Member &member);
    void setCaseStatus(const QString &literal);

    TextView &m_view;
    const cTextMethods &m_engine;
};
