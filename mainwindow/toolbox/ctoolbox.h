#pragma once

#include "mainwindow/toolbox/toolboxpanel.h"

#include <QString>
#include <QVector>

class QTextStream;
class ToolCollection;

// The toolbox: reads the tool catalogue "Tools.dat" into gTools and into its display list,
// and keeps the state of the toolbox panel (which group is open, what each row shows).
class cToolbox {
public:
    // Reads "Tools.dat" from the program folder into a new gTools and the display list,
    // adds the placeholder tool "toolNULL" and lays the panel out with every group closed.
    // Traps nothing: a missing file (53), a duplicate key (457), a bad flags number (6) or
    // a catalogue without a listed entry (9) reach the caller.
    void init();

    // Shows the panel with group n open (0: all closed); asking for the open group closes it.
    void Layout(int nLayout);
    bool rolling() const { return m_panel.rolling(); }
    bool delay_over = false;

    // Every record without flag bit 2, headers included, in file order.
    const QVector<ToolboxEntry> &displayList() const { return m_panel.entries(); }
    ToolboxPanel &panel() { return m_panel; }
    const ToolboxPanel &panel() const { return m_panel; }

    // The reading loop over an open catalogue: adds every record to tools and every listed
    // record to the display list.
    static void readCatalogue(QTextStream &stream, ToolCollection &tools, QVector<ToolboxEntry> &displayList);
    // The number at the start of a flags field, rounded halves to even ("1.6" gives 2,
    // "abc" 0).
    static qint32 readFlags(const QString &field);

    static constexpr int FlagDialog = 1;
    static constexpr int FlagHidden = 2;

private:
    ToolboxPanel m_panel;
};

// The program's toolbox, alive for the whole run.
extern cToolbox gToolbox;
