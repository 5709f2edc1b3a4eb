#pragma once

#include "core/powerbuttons/cparams.h"
#include "core/ctool.h"

#include <QString>
#include <memory>

// One PowerButton action: a tool, its settings string (kept parsed in step) and how the
// settings are obtained when the button runs.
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
    void setTool(const CToolPtr &poTool) { m_tool = poTool; }
    qint32 DlgOption() const { return m_dlgOption; }
    void setDlgOption(qint32 pDlgOption) { m_dlgOption = pDlgOption; }
    // The parsed settings string (never null).
    const CParams &Params() const { return *m_params; }

private:
    CToolPtr m_tool;
    QString m_details;
    CParamsPtr m_params = std::make_shared<CParams>();
    qint32 m_dlgOption = 0;
};

using CActionPtr = std::shared_ptr<CAction>;
