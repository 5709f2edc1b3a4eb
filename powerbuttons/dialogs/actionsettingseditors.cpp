/*
 * Keeps one table that maps a tool token to the function editing that tool's settings string. The
 * table is built the first time it is needed from lambdas that call each dialog's getSettings.
 * set, find, edit, tokens and reset all work on that same static table, so a registration stays
 * until reset rebuilds it.
 */
#include "powerbuttons/dialogs/actionsettingseditors.h"

#include "powerbuttons/dialogs/dlgchoosepb.h"
#include "search/dialogs/frmsearch.h"
#include "spelling/dialogs/dlgdicquicklist.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"

#include <QHash>

#include <algorithm>

namespace ActionSettingsEditors {

namespace {

using Table = QHash<QString, Editor>;

// The program's own editors, one line per tool.
Table standardEditors()
{
    Table table;
    // edSRC and edREP share the search dialog and differ only in the flag passed to getSettings.
    table.insert(QStringLiteral("edSRC"), [](const QString &details, int) { return frmSearch::instance().getSettings(details, false); });
    table.insert(QStringLiteral("edREP"), [](const QString &details, int) { return frmSearch::instance().getSettings(details, true); });
    // One editor object serves both foIND and foUNI, and language below serves both chSPE and
    // chGRA.
    const Editor indent = [](const QString &details, int) { return dlgIndent::instance().getSettings(details); };
    table.insert(QStringLiteral("foIND"), indent);
    table.insert(QStringLiteral("foUNI"), indent);
    table.insert(QStringLiteral("foWRP"), [](const QString &details, int) { return dlgWordWrap::instance().getSettings(details); });
    table.insert(QStringLiteral("foREM"), [](const QString &details, int) { return dlgRemLines::instance().getSettings(details); });
    table.insert(QStringLiteral("liBUL"), [](const QString &details, int) { return dlgBullet::instance().getSettings(details); });
    table.insert(QStringLiteral("liNUM"), [](const QString &details, int) { return dlgNumberStyle::instance().getSettings(details); });
    table.insert(QStringLiteral("liREN"), [](const QString &details, int) { return dlgNumLines::instance().getSettings(details); });
    const Editor language = [](const QString &details, int) {
        return DialogBase::single<dlgDicQuickList>().getSettings(details);
    };
    table.insert(QStringLiteral("chSPE"), language);
    table.insert(QStringLiteral("chGRA"), language);
    // This is the only editor that uses thisButton. details is copied because showDialog takes a
    // non-const reference and writes its result into it.
    table.insert(QStringLiteral("pbPBT"), [](const QString &details, int thisButton) {
        QString sDetails = details;
        return DialogBase::single<dlgChoosePB>().showDialog(sDetails, thisButton);
    });
    return table;
}

Table &table()
{
    // A function-local static is built from standardEditors on the first call only. C++ makes that
    // first build happen once even with concurrent callers.
    static Table t = standardEditors();
    return t;
}

} // namespace

void set(const QString &token, Editor editor)
{
    // Registering an empty function removes the token, so find then gives an empty function rather
    // than storing an empty one.
    if (editor)
        table().insert(token, std::move(editor));
    else
        table().remove(token);
}

Editor find(const QString &token)
{
    // An unknown token yields a default-constructed, empty Editor.
    return table().value(token);
}

QString edit(const QString &token, const QString &details, int thisButton)
{
    const Editor editor = find(token);
    return editor ? editor(details, thisButton) : details;
}

QStringList tokens()
{
    // QHash keys come in no fixed order, so they are sorted by QString's case-sensitive
    // comparison.
    QStringList list = table().keys();
    std::sort(list.begin(), list.end());
    return list;
}

void reset()
{
    // Overrides added with set and tokens removed with it are all discarded.
    table() = standardEditors();
}

} // namespace ActionSettingsEditors
