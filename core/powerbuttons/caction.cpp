/*
 * Holds an action's tool, dialog option and settings text; init and setDetails both reparse the
 * text through the factory, so Params follows each text set here.
 */
#include "core/powerbuttons/caction.h"

#include "core/modfactory.h"

QString CAction::Param(const QString &sKey) const
{
    return m_params ? m_params->arg(sKey) : QString();
}

void CAction::init(const CToolPtr &poTool, qint32 pDlgOption, const QString &psDetails)
{
    m_tool = poTool;
    m_dlgOption = pDlgOption;
    m_details = psDetails;
    m_params = modFactory::NewParams(psDetails);
}

void CAction::setDetails(const QString &psDetails)
{
    m_details = psDetails;
    m_params = modFactory::NewParams(psDetails);
}
