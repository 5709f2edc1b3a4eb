#pragma once

#include <QString>
#include <QVector>

#include <functional>

class TextView;
class cUndo;
class cToolbox;

// Every tool run started by hand goes through dispatch(): an undo entry before and after
// the tool, the usage counters "Usage" and "TotUsage", the status line cleared, the token
// remembered for the repeat command, and the tool's command procedure found in the table
// of tokens. Procedures of tools that are not built yet answer "This tool is not
// implemented yet", as a token outside the table does.
class ToolDespatcher {
public:
    using Procedure = std::function<void()>;

    ToolDespatcher(TextView &view, cUndo &undo);

    // ToolDespatcher: runs the tool of the token.
    void dispatch(const QString &token);
    // Gives a token of the table its command procedure; the name is what an error report
    // names. Returns false for a token that the table does not hold.
    bool setProcedure(const QString &token, const QString &name, Procedure procedure);
    // Whether the token is in the table and has a procedure.
    bool isImplemented(const QString &token) const;
    // The tokens of the table, in its order.
    QStringList tokens() const;
    // The tokens of the table that have no procedure yet.
    QStringList notImplemented() const;

    // Ctrl+R: repeats the last tool (with the alternative action) or the last PowerButton.
    // False when there is nothing to repeat, so the key passes on.
    bool repeatLastTool();
    // A click on toolbox row 1 to 18: opens or closes a group, or runs the row's tool.
    // Ignored while the toolbox rolls.
    void toolboxRowClick(cToolbox &toolbox, int row);
    // A mouse press on a toolbox row, a favourites icon, the Options icon or a PowerButton.
    void mousePressed(bool rightButton) { AltAction = rightButton; }

    // The alternative-action flag: run a tool with its remembered settings, without its
    // option dialog.
    bool AltAction = false;
    // The token of the last tool dispatched; "PB" and the button index after a PowerButton.
    QString LastTool;

    // Runs PowerButton 0 to 7 as a left click would and gives its name (set by the
    // PowerButton bar).
    std::function<QString(int)> runPowerButton;

    static const QString NotImplementedMessage;

private:
    struct Entry {
        QString token;
        QString name;
        Procedure procedure;
    };
    const Entry *find(const QString &token) const;
    void pushUndo();

    TextView &m_view;
    cUndo &m_undo;
    QVector<Entry> m_table;
};
