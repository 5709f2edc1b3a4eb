#pragma once

#include "core/powerbuttons/cpowerbutton.h"

#include <QString>

// Saves a PowerButton to the settings store and reads it back. Button n lives in the
// section "PowerButtons\Button n" of Murvane's settings, each action in a numbered
// sub-section "PowerButtons\Button n\i" (i from 1).
class CPowerButtonMethods {
public:
    // Writes the button as button lIndex (its old tree is erased first).
    void SavePBSettings(const CPowerButton &oButton, qint32 lIndex);
    // Fills the button (given without actions) from button lIndex's tree; true when it
    // then has at least one action.
    bool ReadPBSettings(CPowerButton &oButton, qint32 lIndex);

    // "PowerButtons\Button n"
    static QString buttonSection(qint32 lIndex);

private:
    void DeletePBSetting(qint32 lIndex);
};
