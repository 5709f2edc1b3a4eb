#pragma once

#include <QString>
#include <memory>

// One tool of the catalogue: display name, token (its identity everywhere), tool tip and
// whether it has an option dialog. Read-only after init; made by modFactory::NewTool.
class CTool {
public:
    const QString &Name() const { return m_name; }
    const QString &Token() const { return m_token; }
    const QString &Tooltip() const { return m_tooltip; }
    bool gotDialog() const { return m_gotDialog; }

    // Stores the name with every "&&" folded to "&".
    void init(const QString &psName, const QString &psToken, const QString &psTooltip, bool pflgGotDialog);

private:
    QString m_name;
    QString m_token;
    QString m_tooltip;
    bool m_gotDialog = false;
};

using CToolPtr = std::shared_ptr<CTool>;
