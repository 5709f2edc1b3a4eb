#pragma once

class QWidget;

// Puts the program's windows on the screen, the one place that moves a window before it
// shows. Call place() right before a window is shown (show, exec):
// - the first time, the window is centred over its owner (over the screen when it has none);
// - every later time, its frame goes back where it was when it was last hidden, as the user
//   left it;
// and either way its frame (borders and title bar included) is kept on the screen's free
// area, the window made smaller when it is larger than that (never below its minimum size).
//
// Qt positions a window by its frame only while it knows the frame's size; a window shown
// again after the window manager gave it a frame, or remade by a change of owner, is told
// where its inside goes, so that it neither creeps down by a title bar at every showing nor
// starts with its title bar above the screen.
namespace WindowPlacer {

void place(QWidget *window, const QWidget *owner = nullptr);

} // namespace WindowPlacer
