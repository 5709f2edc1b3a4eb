#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The settings editor of each tool for the PowerButton editor's Settings button: the one
// table from a tool token (compared case-sensitively) to the entry that edits an action's
// settings string, normally the getSettings of the tool's option dialog. An editor returns
// the edited string, or the string it was given when the user cancels. thisButton is the
// number (1 to 8) of the PowerButton being edited; the PowerButton chooser needs it.
//
// The table starts with the editors of the dialogs the program has; tests and later
// dialogs register theirs through set().
namespace ActionSettingsEditors {

using Editor = std::function<QString(const QString &details, int thisButton)>;

// Registers the editor of a token (an empty function removes it).
void set(const QString &token, Editor editor);
// The editor of a token, or an empty function when the tool has none.
Editor find(const QString &token);
// Runs the token's editor; without one the details come back unchanged.
QString edit(const QString &token, const QString &details, int thisButton);
// The tokens that have an editor, sorted.
QStringList tokens();
// Puts back the program's own editors (tests).
void reset();

} // namespace ActionSettingsEditors
