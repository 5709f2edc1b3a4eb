#include "mainwindow/toolbox/toolboxpanel.h"

#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

// Runs the accordion's layout on a copy of the rows. Every pause of the animation becomes a
// frame: a snapshot of the rows as they stand at that moment.
class ToolboxPanel::Planner {
public:
    Planner(const QVector<ToolboxEntry> &entries, const Rows &rows, int openGroup)
        : m_entries(entries), m_rows(rows), m_openGroup(openGroup) {}

    void layout(int n)
    {
        if (m_openGroup != 0)
            rollUp(m_openGroup);
        if (n == m_openGroup)
            n = 0;
        m_openGroup = n;
        int row = 1;
        int headers = 0;
        const int count = int(m_entries.size());
        for (int e = 1; e <= count; ++e) {
            const ToolboxEntry &entry = m_entries.at(e - 1);
            if (entry.isHeader()) {
                ++headers;
                ToolboxRow &r = at(row);
                r.text = entry.name;
                r.tag = QStringLiteral("LAY") + QString::number(headers);
                r.tooltip = entry.tooltip;
                r.colour = ToolboxRow::Colour::WindowText;
                r.visible = true;
                --n;
                r.picture = n == 0 ? 2 : 1;
                r.iconVisible = true;
                ++row;
            } else if (n == 0) {
                rollDown(e, row);
            }
        }
        for (int r = row; r <= RowCount; ++r) {
            at(r).visible = false;
            at(r).iconVisible = false;
        }
    }

    QVector<Frame> frames;
    const Rows &rows() const { return m_rows; }
    int openGroup() const { return m_openGroup; }

private:
    ToolboxRow &at(int row)
    {
        if (row < 1 || row > RowCount)
            throw VbError(9, QStringLiteral("cToolbox"), Vb::errorText(9));
        return m_rows[size_t(row - 1)];
    }

    void pause()
    {
        frames.append(Frame {m_rows, m_soundPending});
        m_soundPending = false;
    }

    // Closes group g, whose header stands on row g, by pulling the rows below it up one at
    // a time until a header or a hidden row comes up under it. When the group's tools reach
    // the last row, no such row ever comes: the roll stops once every row below the header
    // has moved.
    void rollUp(int g)
    {
        if (g == 0)
            return;
        m_soundPending = true;
        const int maxSteps = RowCount - g;
        for (int step = 1; step <= maxSteps; ++step) {
            for (int r = g + 1; r <= RowCount - 1; ++r)
                at(r) = at(r + 1);
            pause();
            const ToolboxRow &under = at(g + 1);
            if (under.isHeader() || !under.visible)
                break;
        }
    }

    // Opens the tools that start at entry e (from 1) on the given row, one row per step,
    // pushing the later headers down; leaves e on the last tool drawn and row on the row
    // after it.
    void rollDown(int &e, int &row)
    {
        m_soundPending = true;
        const int count = int(m_entries.size());
        for (;;) {
            const ToolboxEntry &entry = m_entries.at(e - 1);
            ToolboxRow &r = at(row);
            r.text = entry.name;
            r.tag = entry.token;
            r.tooltip = entry.tooltip;
            r.colour = ToolboxRow::Colour::Tool;
            r.visible = true;
            r.iconVisible = false;
            int below = row + 1;
            for (int i = e + 1; i <= count - 1; ++i) {
                const ToolboxEntry &later = m_entries.at(i - 1);
                if (!later.isHeader())
                    continue;
                ToolboxRow &h = at(below);
                h.text = later.name;
                h.tag = QStringLiteral("LAY");
                h.tooltip = later.tooltip;
                h.colour = ToolboxRow::Colour::Black;
                h.visible = true;
                h.picture = 1;
                h.iconVisible = true;
                ++below;
            }
            ++row;
            ++e;
            pause();
            if (e >= count || m_entries.at(e - 1).isHeader()) {
                --e;
                return;
            }
        }
    }

    const QVector<ToolboxEntry> &m_entries;
    Rows m_rows;
    int m_openGroup;
    bool m_soundPending = false;
};

void ToolboxPanel::setEntries(const QVector<ToolboxEntry> &entries)
{
    m_entries = entries;
    m_frames.clear();
    m_frame = -1;
    m_openGroup = 0;
    m_final = Rows {};
    Planner planner(m_entries, m_final, 0);
    planner.layout(0);
    m_final = planner.rows();
    show(Frame {m_final, false});
}

void ToolboxPanel::layout(int n)
{
    finish();
    Planner planner(m_entries, m_final, m_openGroup);
    planner.layout(n);
    m_final = planner.rows();
    m_openGroup = planner.openGroup();
    m_frames = planner.frames;
    if (m_frames.isEmpty()) {
        show(Frame {m_final, false});
        return;
    }
    m_frame = 0;
    show(m_frames.first());
}

bool ToolboxPanel::step()
{
    if (m_frame < 0)
        return false;
    ++m_frame;
    if (m_frame < m_frames.size()) {
        show(m_frames.at(m_frame));
        return true;
    }
    m_frame = -1;
    m_frames.clear();
    show(Frame {m_final, false});
    return false;
}

void ToolboxPanel::finish()
{
    if (m_frame < 0)
        return;
    m_frame = -1;
    m_frames.clear();
    show(Frame {m_final, false});
}

int ToolboxPanel::framesLeft() const
{
    return m_frame < 0 ? 0 : int(m_frames.size()) - m_frame - 1;
}

ToolboxPanel::Click ToolboxPanel::click(int row) const
{
    Click result;
    if (rolling() || row < 1 || row > RowCount)
        return result;
    const ToolboxRow &r = m_shown.at(size_t(row - 1));
    if (!r.visible)
        return result;
    if (r.isHeader()) {
        result.kind = Click::Kind::Layout;
        result.group = int(Vb::Val(r.tag.right(1)));
        return result;
    }
    result.kind = Click::Kind::Tool;
    result.token = r.tag;
    return result;
}

void ToolboxPanel::show(const Frame &frame)
{
    m_shown = frame.rows;
    if (frame.sound && onRollSound)
        onRollSound();
    if (onRowsChanged)
        onRowsChanged();
}
