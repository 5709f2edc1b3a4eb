#pragma once

#include <QString>

class TextView;
class ToolDespatcher;

// The favourites bar: each favourite runs the tool of its tag through the dispatcher, so
// it counts, is undone and becomes the last tool like any other run. Two favourites run a
// pair of tools; their tags are never dispatched themselves.
class Favourites {
public:
    Favourites(ToolDespatcher &despatcher, TextView &view) : m_despatcher(despatcher), m_view(view) {}

    // "foBOTH": trim trailing space, then single space, and the number of characters the two
    // removed on the status line; "chPNC": plain characters, then the punctuation check;
    // any other tag: that tool.
    void imgFavourites_Click(const QString &tag);

private:
    ToolDespatcher &m_despatcher;
    TextView &m_view;
};
