#pragma once

#include <QString>

// Whether a "pbPBT" action that runs PowerButton `target` may be added to PowerButton
// `thisNumber`: the chain of buttons that `target` runs (the first "pbPBT" action of each
// button, in gPowerButtons) must not lead back to this button. Every button is visited at
// most once, so a loop among other buttons ends the walk; a value that names no button
// from 1 to 8 ends it too, except for the target itself, which is then invalid.
namespace CircularReference {

struct Result {
    enum Kind { None, Cycle, NoSuchButton };
    Kind kind = None;
    // Cycle: the message given, followed by the chain (", which contains PowerButton 2,
    // which contains PowerButton 1"). NoSuchButton: "There is no PowerButton %0
    // (PowerButtons are numbered 1 to 8)". None: the message given.
    QString message;
};

// The button number a "PowerButton" value names, rounded to the nearest whole number
// (halves to even); 0 when the value is no number or names no button from 1 to 8.
int buttonNumber(const QString &value);

// CheckCircularReference: target is the "PowerButton" value of the action being checked,
// message the start of the report ("You cannot add PowerButton ... This is PowerButton n").
Result check(const QString &target, int thisNumber, const QString &message);

} // namespace CircularReference
