/*
 * Keeps a button's actions as a key-to-action hash plus an order string of keys, so a list
 * position maps through the order string to a key and the key to an action. Keys come from a
 * counter that only Clear resets, so removals leave unused keys behind, which makeRoomForAction
 * reclaims by rebuilding.
 */
#include "core/powerbuttons/buttons/cpowerbutton.h"

#include "core/platform/vb/vbconvert.h"

namespace {
const QString kSource = QStringLiteral("CPowerButton");
}

void CPowerButton::setIconText(const QString &value)
{
    if (value.size() >= 4)
        return;
    m_iconText = value;
}

void CPowerButton::Clear()
{
    m_actions.clear();
    m_order.clear();
    m_keyCounter = 0;
}

QChar CPowerButton::newKey()
{
    // Counter 0 gives '@' (64) and 1 gives 'A'; the check below stops after 192 keys, the last
    // being character 255.
    const int code = 64 + m_keyCounter;
    if (m_keyCounter >= MaxActions)
        Vb::raise(Vb::errInvalidCall, kSource);
    ++m_keyCounter;
    return QChar(code);
}

CActionPtr CPowerButton::Add(const CActionPtr &poAction, std::optional<qint32> plIndex,
                             std::optional<qint32> lBefore, std::optional<qint32> lAfter)
{
    if (lBefore) {
        if (*lBefore < 1)
            Vb::raise(Vb::errInvalidCall, kSource);
        const QChar key = newKey();
        m_actions.insert(key, poAction);
        // A position past the end is clamped to the order's length, so it appends; for example,
        // order "@AB" with counter 3 and lBefore 2 gives "@CAB".
        m_order.insert(qMin<qsizetype>(*lBefore - 1, m_order.size()), key);
    } else if (lAfter) {
        if (*lAfter < 0)
            Vb::raise(Vb::errInvalidCall, kSource);
        const QChar key = newKey();
        m_actions.insert(key, poAction);
        m_order.insert(qMin<qsizetype>(*lAfter, m_order.size()), key);
    } else if (plIndex && *plIndex < 1) {
        Vb::raise(Vb::errInvalidCall, kSource);
    } else if (plIndex && *plIndex <= m_order.size()) {
        // Replacing reuses the existing key, so no key is spent and the order is unchanged.
        m_actions.insert(m_order.at(*plIndex - 1), poAction);
    } else {
        const QChar key = newKey();
        m_actions.insert(key, poAction);
        m_order.append(key);
    }
    return poAction;
}

CActionPtr CPowerButton::Item(qint32 plIndex) const
{
    if (plIndex < 1)
        Vb::raise(Vb::errInvalidCall, kSource);
    if (plIndex > m_order.size())
        return nullptr;
    return m_actions.value(m_order.at(plIndex - 1));
}

void CPowerButton::Remove(qint32 plIndex)
{
    if (plIndex < 1 || plIndex > m_order.size())
        Vb::raise(Vb::errInvalidCall, kSource);
    m_actions.remove(m_order.at(plIndex - 1));
    m_order.remove(plIndex - 1, 1);
}

bool CPowerButton::makeRoomForAction()
{
    if (m_keyCounter < MaxActions)
        return true;
    if (Count() >= MaxActions)
        return false;
    QVector<CActionPtr> actions;
    actions.reserve(Count());
    // The actions are collected in list order before Clear empties both containers; Add then
    // appends them again under the keys '@', 'A' and so on.
    for (const QChar key : std::as_const(m_order))
        actions.append(m_actions.value(key));
    Clear();
    for (const CActionPtr &action : std::as_const(actions))
        Add(action);
    return true;
}
