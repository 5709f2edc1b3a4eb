#pragma once

#include "core/powerbuttons/buttons/cpowerbutton.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Saves a PowerButton to the settings store and reads it back. Button n lives in the
// section "PowerButtons\Button n" of Murvane's settings, each action in a numbered
// sub-section "PowerButtons\Button n\i" (i from 1).
// The names of a stored button's values, and of each of its actions' values.
namespace PBValues {
inline const QString Name = QStringLiteral("Name");
inline const QString FontName = QStringLiteral("FontName");
inline const QString FontSize = QStringLiteral("FontSize");
inline const QString Bold = QStringLiteral("Bold");
inline const QString Italic = QStringLiteral("Italic");
inline const QString Text = QStringLiteral("Text");
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString Token = QStringLiteral("Token");
inline const QString Details = QStringLiteral("Details");
inline const QString DlgOption = QStringLiteral("DlgOption");
// The button's own values, in the order they are written.
inline const QStringList button {Name, FontName, FontSize, Bold, Italic, Text, X, Y};
// An action's values, in the order they are written; a saved action holds all three.
inline const QStringList action {Token, Details, DlgOption};
} // namespace PBValues

class CPowerButtonMethods {
public:
    // Writes the button as button lIndex (its old tree is erased first).
    void SavePBSettings(const CPowerButton &oButton, qint32 lIndex);
    // Fills the button (given without actions) from button lIndex's tree; true when it
    // then has at least one action.
    bool ReadPBSettings(CPowerButton &oButton, qint32 lIndex);

    // Whether another program may have changed button lIndex since it was last read or
    // saved here: the settings file was taken again since (SettingsStore::outsideChanges).
    bool changedElsewhere(qint32 lIndex) const;

    // "PowerButtons\Button n"
    static QString buttonSection(qint32 lIndex);

    // The button as it is read when the store holds none of its values: the defaults of
    // its values.
    static CPowerButton unstoredButton();
    // The button's own values (not its actions) as a save writes them, as (name, text)
    // pairs in PBValues::button's order.
    static QVector<QPair<QString, QString>> storedValues(const CPowerButton &oButton);
    // Everything a save writes for the button: its own values, then each action's, named
    // after the action's number ("1\Token"), in the order they are written. An editor
    // saves a button only when this changed.
    static QVector<QPair<QString, QString>> storedForm(const CPowerButton &oButton);

private:
    void DeletePBSetting(qint32 lIndex);
    // Notes that button lIndex is as the settings file holds it now.
    void noteRead(qint32 lIndex);

    // SettingsStore::outsideChanges() when each button was last read or saved.
    QHash<qint32, quint64> m_readAt;
};
