/*
 * Opens and replays searches on the window's text view. The constructor installs the view as the
 * search dialog host, and the destructor removes it only while it is still that view. showSearch
 * seeds the dialog from a short selection, turning control characters into escapes with
 * searchTextOf. doSearchAction reads a stored action's parameters and calls the matching simple,
 * wildcard or regular-expression routine of the engine, for a search, one replace or a
 * replace-all.
 */
#include "mainwindow/commands/searchcommands.h"

#include "core/powerbuttons/buttons/caction.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "search/dialogs/frmsearch.h"
#include "search/dialogs/searchdialoghost.h"
#include "search/engine/csearch.h"

#include <QCheckBox>

SearchCommands::SearchCommands(TextView &view) : m_view(view)
{
    SearchDialogHost::install(&view);
}

SearchCommands::~SearchCommands()
{
    // Another SearchCommands may have installed its own view since; that installation is left
    // alone.
    if (SearchDialogHost::installedView() == &m_view)
        SearchDialogHost::install(nullptr);
}

QString SearchCommands::searchTextOf(const QString &selected, bool specialAllowed, bool &escaped)
{
    // Every character below 32 counts as a control character.
    const auto isEscaped = [](QChar c) { return c.unicode() < 32; };
    escaped = std::any_of(selected.begin(), selected.end(), isEscaped);
    // For example "a\b" followed by a tab: the tab sets escaped, so the backslash is doubled and
    // the result is a\\b\t.
    const bool doubleBackslash = specialAllowed || escaped;
    QString text;
    const qsizetype n = selected.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = selected.at(i);
        if (c == u'\t') {
            text += QStringLiteral("\\t");
        } else if (c == u'\r' && i + 1 < n && selected.at(i + 1) == u'\n') {
            // Only a CR followed by LF becomes \n and uses up both characters; a lone CR or LF
            // falls through to the \x form.
            text += QStringLiteral("\\n");
            ++i;
        } else if (isEscaped(c)) {
            // For example character 27 becomes \x1B: two upper-case hex digits, zero-padded.
            text += QStringLiteral("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        } else if (c == u'\\' && doubleBackslash) {
            text += QStringLiteral("\\\\");
        } else {
            text += c;
        }
    }
    return text;
}

void SearchCommands::showSearch(bool flgReplace)
{
    frmSearch &dialog = frmSearch::instance();
    const int length = m_view.selLength();
    // Longer or empty selections leave the dialog's current search text as it is.
    if (length >= 1 && length < 25) {
        bool escaped = false;
        const QString text = searchTextOf(m_view.selText(), dialog.chkSpecialChars()->isChecked(), escaped);
        if (escaped)
            dialog.chkSpecialChars()->setChecked(true);
        dialog.setSearchText(text);
    }
    if (dialog.chkSpecialChars()->isChecked())
        dialog.expandDialog();
    dialog.showDialog(flgReplace);
}

void SearchCommands::findNext()
{
    frmSearch &dialog = frmSearch::instance();
    // cmdSearch_Click searches with the settings already in the dialog.
    if (!dialog.searchText().isEmpty())
        dialog.cmdSearch_Click();
    else
        showSearch(false);
}

void SearchCommands::doSearchAction(bool flgReplace, const CAction &action)
{
    CSearch &engine = gSearch();
    const QString mode = action.Param(QStringLiteral("Mode"));
    // Mode 1 uses the simple routines, 2 the wildcard ones and 3 the regular-expression ones; any
    // other value ends the action silently.
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        return;
    const auto text = [&action](const char *key) { return action.Param(QLatin1String(key)); };
    const auto flag = [&text](const char *key) { return Vb::CBool(text(key)); };
    const QString direction = text("Direction");
    // Only U, D and S set a direction; any other value leaves all three false.
    const bool up = direction == QLatin1String("U");
    const bool down = direction == QLatin1String("D");
    const bool fromStart = direction == QLatin1String("S");
    const QString find = text("Find");
    const bool matchCase = flag("MatchCase");

    // The regular-expression routines get no special-character or whole-word flags, and only the
    // search call gets the view's text.
    if (mode == QLatin1String("3")) {
        if (!flgReplace) {
            engine.RegExpSearch(m_view.text(), find, up, fromStart, matchCase);
            return;
        }
        const bool smart = flag("SmartReplace");
        // ReplaceAll counts as set when its number is not zero.
        if (Vb::CDbl(text("ReplaceAll")) != 0)
            engine.RegExpReplaceAll(find, text("Replace"), matchCase, smart, true);
        else
            engine.RegExpReplace(find, text("Replace"), up, fromStart, matchCase, smart, true);
        return;
    }

    const bool special = flag("SpecialChars");
    const bool whole = flag("WholeWords");
    // SmartReplace and ReplaceAll are read only for a replace; a search ignores them.
    const bool smart = flgReplace && flag("SmartReplace");
    const bool replaceAll = flgReplace && Vb::CDbl(text("ReplaceAll")) != 0;
    if (mode == QLatin1String("1")) {
        if (!flgReplace)
            engine.SimpleSearch(find, special, up, down, fromStart, matchCase, whole);
        else if (replaceAll)
            engine.SimpleReplaceAll(find, text("Replace"), special, matchCase, whole, smart, true);
        else
            engine.SimpleReplace(find, text("Replace"), special, up, down, fromStart, matchCase, whole, smart, true);
        return;
    }

    // Anchor and the two separators are used only by the wildcard routines.
    const qint32 anchor = Vb::CLng(text("Anchor"));
    const QString decimal = text("DecimalSep");
    const QString grouping = text("GroupingSep");
    if (!flgReplace)
        engine.WildcardSearch(find, special, up, fromStart, matchCase, whole, anchor, decimal, grouping);
    else if (replaceAll)
        engine.WildcardReplaceAll(find, text("Replace"), special, matchCase, whole, smart, anchor, decimal, grouping,
                                  true);
    else
        engine.WildcardReplace(find, text("Replace"), special, up, fromStart, matchCase, whole, smart, anchor, decimal,
                               grouping, true);
}
