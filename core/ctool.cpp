/*
 * Stores one tool's name, token, tool tip and dialog flag, all set once through init.
 */
#include "core/ctool.h"

void CTool::init(const QString &psName, const QString &psToken, const QString &psTooltip, bool pflgGotDialog)
{
    m_name = psName;
    m_name.replace(QStringLiteral("&&"), QStringLiteral("&"));
    m_token = psToken;
    m_tooltip = psTooltip;
    m_gotDialog = pflgGotDialog;
}
