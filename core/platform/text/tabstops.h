#pragma once

class QPlainTextEdit;

// The tab stops of a text box: every 8 characters of its font, as wide as 8 of its blanks, so
// that a column aligned with tabs stays where it is when the tabs become blanks (at a line
// start in any font, anywhere in a monospaced one). Kept so when the box's font changes.
namespace TabStops {

constexpr int kColumns = 8;

void keepEveryEightCharacters(QPlainTextEdit *edit);

} // namespace TabStops
