/*
 * Each factory creates a shared object with make_shared, calls its init with the given arguments
 * and returns it, so callers never see an object that has not been initialised.
 */
#include "core/modfactory.h"

namespace modFactory {

CToolPtr NewTool(const QString &name, const QString &token, const QString &tooltip, bool gotDialog)
{
    auto tool = std::make_shared<CTool>();
    tool->init(name, token, tooltip, gotDialog);
    return tool;
}

CParamsPtr NewParams(const QString &details)
{
    auto params = std::make_shared<CParams>();
    params->init(details, QStringLiteral(", "), QStringLiteral("="));
    return params;
}

CActionPtr NewAction(const CToolPtr &tool, qint32 dlgOption, const QString &details)
{
    auto action = std::make_shared<CAction>();
    action->init(tool, dlgOption, details);
    return action;
}

} // namespace modFactory
