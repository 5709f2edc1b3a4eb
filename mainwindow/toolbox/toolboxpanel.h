#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <functional>

// One entry of the toolbox's display list: a group header (token ">") or a tool.
struct ToolboxEntry {
    QString name;
    QString token;
    QString tooltip;

    bool isHeader() const { return token == QLatin1String(">"); }
};

// What one of the eighteen rows of the toolbox shows.
struct ToolboxRow {
    enum class Colour { WindowText, Tool, Black };

    QString text;
    QString tag;
    QString tooltip;
    Colour colour = Colour::WindowText;
    bool visible = false;
    // 1 closed group, 2 open group.
    int picture = 1;
    bool iconVisible = false;

    bool isHeader() const { return tag.startsWith(QLatin1String("LAY")); }
    bool operator==(const ToolboxRow &) const = default;
};

// The toolbox accordion as states: which group is open, what every row shows, and the
// frames of the roll animation still to be shown. No widgets and no clock: the panel's
// widget shows the rows and calls step() every StepMs milliseconds while rolling().
//
// layout() works out the whole animation at once, on a copy of the rows, and then plays it
// frame by frame; so nothing waits inside an event handler, a click during the animation
// is refused, and the panel can stop half-way (finish()) without leaving broken rows.
class ToolboxPanel {
public:
    static constexpr int RowCount = 18;
    static constexpr int StepMs = 75;
    using Rows = std::array<ToolboxRow, RowCount>;

    // What a click on a row asks for.
    struct Click {
        enum class Kind { Ignored, Layout, Tool };
        Kind kind = Kind::Ignored;
        int group = 0;
        QString token;
    };

    // Replaces the display list; closes every group at once, without animation.
    void setEntries(const QVector<ToolboxEntry> &entries);
    const QVector<ToolboxEntry> &entries() const { return m_entries; }

    // Shows the panel with group n open (0: all closed); asking for the open group closes it.
    // Plans the animation and shows its first frame; an animation still running is finished
    // first. Raises 9 "Subscript out of range" when a group needs more rows than there are
    // (the rows then stay as they were).
    void layout(int n);
    // Shows the next frame; false when the animation has ended (the final rows are shown).
    bool step();
    // Jumps to the end of the animation.
    void finish();

    bool rolling() const { return m_frame >= 0; }
    int openGroup() const { return m_openGroup; }
    // The rows as they are shown now (1 to 18 are indexes 0 to 17).
    const Rows &rows() const { return m_shown; }
    const ToolboxRow &row(int index) const { return m_shown.at(size_t(index - 1)); }
    // The frames still to come before the final rows.
    int framesLeft() const;

    // The row click handler's decision for row 1 to 18 (a hidden row is ignored too).
    Click click(int row) const;

    // Called when a roll begins (the scroll sound); may be empty.
    std::function<void()> onRollSound;
    // Called whenever the shown rows change; may be empty.
    std::function<void()> onRowsChanged;

private:
    struct Frame {
        Rows rows;
        bool sound = false;
    };
    class Planner;

    void show(const Frame &frame);

    QVector<ToolboxEntry> m_entries;
    Rows m_shown {};
    Rows m_final {};
    int m_openGroup = 0;
    QVector<Frame> m_frames;
    int m_frame = -1; // index of the frame shown, -1 when not rolling
};
