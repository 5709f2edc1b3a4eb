#pragma once

#include <QString>

#include <functional>

class TextView;
class ToolDespatcher;
class cTextMethods;

// The spelling and grammar tools "chSPE" and "chGRA": the check language from the quick list
// (or, with the alternative action, the stored "Spelling"/"LangID"; from a PowerButton action,
// the action's), the whole text checked by the engine, the corrected text written back, the
// text-changed flag kept as it was when nothing changed, and "Spelling check complete" (or
// "Spelling and grammar check complete") when the check found nothing to change. A check that
// did not complete says nothing more than its own report (the corrections made before its
// failure are kept). Errors are reported under "frmMain" and the procedure's name.
class SpellingCommands {
public:
    // The despatcher gives the alternative-action flag. Registers the spelling library's
    // proofing roads.
    SpellingCommands(TextView &view, const cTextMethods &engine, const ToolDespatcher &despatcher);

    // lLangID is set to the chosen language when fromAction is false.
    void doCheckSpelling(bool fromAction, qint32 &lLangID);
    void doCheckGrammar(bool fromAction, qint32 &lLangID);

    // The text without the CRs and LFs at its end.
    static QString stripTrailingEOL(const QString &s);

    // Brings the main window to the front (set by the window).
    std::function<void()> bringToFront;

private:
    void check(bool grammar, bool fromAction, qint32 &lLangID);

    TextView &m_view;
    const cTextMethods &m_engine;
    const ToolDespatcher &m_despatcher;
};
