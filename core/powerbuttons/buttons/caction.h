#pragma once

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/ctool.h"

#include <QString>
#include <memory>

// One PowerButton action: a tool, its settings string (kept parsed in step) and how the
// settings are obtained when the button runs. An action read from the store whose token the
// tool catalogue lacks runs the placeholder tool and keeps the stored token (UnknownToken),
// which is saved again in its place until the action is given a tool.
class CAction {
public:
    enum DlgOptions : qint32 { dlgPrompt = 0, dlgCustom = 1, dlgCurrent = 2 };

    // The value of the name in the settings string; the empty text when absent.
    QString Param(const QString &sKey) const;
    void init(const CToolPtr &poTool, qint32 pDlgOption, const QString &psDetails);

    const QString &Details() const { return m_details; }
    // Stores the text and re-parses it.
    void setDetails(const QString &psDetails);
    const CToolPtr &Tool() const { return m_tool; }
    // A new tool ends an unknown token.
    void setTool(const CToolPtr &poTool);
    qint32 DlgOption() const { return m_dlgOption; }
    void setDlgOption(qint32 pDlgOption) { m_dlgOption = pDlgOption; }
    // The parsed settings string (never null).
    const CParams &Params() const { return *m_params; }

    // The stored token that the catalogue lacks; empty for an action with a known tool.
    const QString &UnknownToken() const { return m_unknownToken; }
    void setUnknownToken(const QString &token) { m_unknownToken = token; }
    // The token to store: the unknown token as it was stored, else the tool's (empty without
    // a tool).
    QString Token() const;

private:
    CToolPtr m_tool;
    QString m_unknownToken;
    QString m_details;
    CParamsPtr m_params = std::make_shared<CParams>();
    qint32 m_dlgOption = 0;
};

using CActionPtr = std::shared_ptr<CAction>;
