/*
 * Keeps an action's tool, dialog option and settings text, reparsing the text through the factory
 * whenever it is set, and works out which token to store.
 */
#include "core/powerbuttons/buttons/caction.h"

#include "core/modfactory.h"

QString CAction::Param(const QString &sKey) const
{
    return m_params ? m_params->arg(sKey) : QString();
}

void CAction::init(const CToolPtr &poTool, qint32 pDlgOption, const QString &psDetails)
{
    // Going through setTool means init also drops any unknown token kept from an earlier load.
    setTool(poTool);
    m_dlgOption = pDlgOption;
    m_details = psDetails;
    m_params = modFactory::NewParams(psDetails);
}

void CAction::setTool(const CToolPtr &poTool)
{
    m_tool = poTool;
    m_unknownToken.clear();
}

QString CAction::Token() const
{
    if (!m_unknownToken.isEmpty())
        return m_unknownToken;
    return m_tool ? m_tool->Token() : QString();
}

void CAction::setDetails(const QString &psDetails)
{
    m_details = psDetails;
    m_params = modFactory::NewParams(psDetails);
}
