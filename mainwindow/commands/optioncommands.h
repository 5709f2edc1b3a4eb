#pragma once

#include <QString>

class ToolCommands;
class ToolDespatcher;
class cTextMethods;

// The command procedures of the tools with an option dialog: indent, unindent, word wrap
// and blank-line removal. Each gets its options from the stored action (fromAction: the
// arguments hold them), from its dialog shown modally (Cancel ends the command without a
// change), or, with the dispatcher's alternative action, from the dialog's remembered
// values without showing it; then it runs the common pattern of the tool commands.
class OptionCommands {
public:
    OptionCommands(ToolCommands &tools, const ToolDespatcher &despatcher, const cTextMethods &engine)
        : m_tools(tools), m_despatcher(despatcher), m_engine(engine)
    {
    }

    void doIndent(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text);
    void doUnindent(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text);
    void doWordWrap(bool fromAction, qint32 width, bool hanging, bool tab, bool justify);
    void doRemoveLines(bool fromAction, bool single, bool multiple);

    // The indent an option kind makes from stored arguments: 0 a tab, 1 a run of spaces,
    // 2 the text; any other kind the empty text. A count of spaces is held within 0..65,535.
    static QString indentFromArguments(qint32 radioButton, qint32 spaces, const QString &text);

private:
    // The indent of the options; false when the dialog was cancelled.
    bool indentOptions(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text, QString &indent);

    ToolCommands &m_tools;
    const ToolDespatcher &m_despatcher;
    const cTextMethods &m_engine;
};
