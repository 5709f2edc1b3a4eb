#pragma once

#include "core/powerbuttons/buttons/caction.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// One PowerButton: its name, its icon and an ordered list of actions. Each action is held
// under a one-character key ("@", "A", "B", ... from a counter); the order string lists the
// keys in list order, so positions (from 1) index the order string.
class CPowerButton {
public:
    static QString newButtonName() { return QStringLiteral("<Enter a name>"); }
    // The most actions a button holds: one per key, the characters 64 to 255.
    static constexpr qint32 MaxActions = 192;

    const QString &Name() const { return m_name; }
    const QString &IconText() const { return m_iconText; }
    const QString &IconFontName() const { return m_iconFontName; }
    double IconFontSize() const { return m_iconFontSize; }
    bool IconFontBold() const { return m_iconFontBold; }
    bool IconFontItalic() const { return m_iconFontItalic; }
    double IconX() const { return m_iconX; }
    double IconY() const { return m_iconY; }

    void setName(const QString &value) { m_name = value; }
    // A text of four or more characters is ignored (the previous text stays).
    void setIconText(const QString &value);
    void setIconFontName(const QString &value) { m_iconFontName = value; }
    void setIconFontSize(double value) { m_iconFontSize = value; }
    void setIconFontBold(bool value) { m_iconFontBold = value; }
    void setIconFontItalic(bool value) { m_iconFontItalic = value; }
    void setIconX(double value) { m_iconX = value; }
    void setIconY(double value) { m_iconY = value; }

    // Empties the action list and resets the key counter; name and icon stay.
    void Clear();
    // With lBefore: inserts at that position (beyond the end appends); else with lAfter:
    // inserts after that position (0 = front); else with plIndex inside the list: replaces
    // the action there; else appends. Returns the given action. Raises 5 for positions
    // below their minimum and for the 193rd new key between two clears.
    CActionPtr Add(const CActionPtr &poAction, std::optional<qint32> plIndex = std::nullopt,
                   std::optional<qint32> lBefore = std::nullopt,
                   std::optional<qint32> lAfter = std::nullopt);
    // The action at the position; nullptr beyond the list; raises 5 below 1.
    CActionPtr Item(qint32 plIndex) const;
    qint32 Count() const { return qint32(m_order.size()); }
    // Removes the action at the position; raises 5 when the position holds none.
    void Remove(qint32 plIndex);
    // Makes sure that Add can take a new key: when the keys since the last Clear are used
    // up but the list holds fewer than MaxActions actions, the actions get fresh keys in
    // list order (the order and the actions stay). False when the list is full.
    bool makeRoomForAction();

private:
    QChar newKey();

    QString m_name = newButtonName();
    QString m_iconText;
    QString m_iconFontName;
    double m_iconFontSize = 0;
    bool m_iconFontBold = false;
    bool m_iconFontItalic = false;
    double m_iconX = 0;
    double m_iconY = 0;

    QHash<QChar, CActionPtr> m_actions;
    QString m_order;
    qint32 m_keyCounter = 0;
};

using CPowerButtonPtr = std::shared_ptr<CPowerButton>;
