#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "texttools/engine/statistics.h"

class QPushButton;
class QTreeWidget;

// "Statistics": the counts of the statistics tool (chSTAT) for the whole text and the
// selection, side by side. It computes nothing: the engine's showStatistics hands it the
// rows through the presenter of texttools/engine/statistics.h, which the window installs
// (registerPresenter, at start-up), and waits while it is shown modally.
class frmStats : public DialogBase {
    Q_OBJECT
public:
    frmStats();
    // The one instance of the run, loaded.
    static frmStats &instance() { return single<frmStats>(); }

    // Makes this window the engine's statistics presenter.
    static void registerPresenter();

    // Empties the list, adds the rows (the first one carries the column captions) and shows
    // the window modally. With selectionHidden the selection's values are drawn in the
    // list's background colour, every row but the first.
    void present(const QVector<TextStatistics::Row> &rows, bool selectionHidden);

    QTreeWidget *lvwStats;
    QPushButton *cmdHelp;
    QPushButton *cmdClose;
};
