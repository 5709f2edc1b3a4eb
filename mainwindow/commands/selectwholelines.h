#pragma once

class TextView;

// Widens the selection of the view to whole lines: from the start of the line that holds
// the selection start to the end (without its line break) of the line that holds the
// selection's end. A selection that ends just behind a line break takes in the line after
// it. Nothing happens when nothing is selected.
void selectWholeLines(TextView &view);
