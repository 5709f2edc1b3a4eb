#pragma once

#include <QList>

class QWidget;

// The order in which Tab and Shift+Tab visit a window's controls. Qt follows the order in which
// the controls were made; a window whose controls are made in another order than they are read
// (options made in a loop before the boxes that belong to them, a check box made after the frame
// below it) gives its controls here in reading order instead: top to bottom and left to right,
// each box right after the option or label it belongs to, a frame's controls before the column
// of buttons beside it. Tab then goes from each control to the next one in the list. Hidden and
// disabled controls are passed over as always, and a group of option buttons stays one stop.
void setTabChain(const QList<QWidget *> &controls);
