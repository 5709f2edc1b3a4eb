/*
 * Shows the rows of a text-statistics report in a three-column list with Help and Close buttons.
 * registerPresenter hands TextStatistics a callback that fills the dialog from instance() with
 * each report and shows it modally. When the selection is hidden, the values in the Selected
 * column are drawn in the list's background color.
 */
#include "texttools/dialogs/frmstats.h"

#include "core/dialogs/controls/listrows.h"
#include "core/gen_procs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmStats::frmStats() : DialogBase(QStringLiteral("frmStats"), QStringLiteral("Statistics"))
{
    lvwStats = new QTreeWidget(this);
    lvwStats->setObjectName(QStringLiteral("lvwStats"));
    lvwStats->setColumnCount(3);
    lvwStats->setHeaderLabels({QString(), QStringLiteral("Full text"), QStringLiteral("Selected")});
    // The first row of the list carries the captions of the columns.
    lvwStats->setHeaderHidden(true);
    lvwStats->setRootIsDecorated(false);
    lvwStats->setItemsExpandable(false);
    lvwStats->setUniformRowHeights(true);
    // Nothing to choose here; a highlighted row would also show the hidden values.
    lvwStats->setSelectionMode(QAbstractItemView::NoSelection);
    lvwStats->setFocusPolicy(Qt::NoFocus);
    // The caption and full-text columns fit their contents, and the Selected column takes the
    // remaining width.
    lvwStats->header()->setStretchLastSection(false);
    lvwStats->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lvwStats->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lvwStats->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    lvwStats->setMinimumSize(340, 220);

    cmdHelp = new QPushButton(QStringLiteral("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // With auto-default off, Enter goes to Close, the default button.
    cmdHelp->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwStats);
    layout->addLayout(buttons);

    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { guarded("cmdHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { guarded("cmdClose_Click", [this] { hide(); }); });
}

void frmStats::registerPresenter()
{
    TextStatistics::setPresenter([](const QVector<TextStatistics::Row> &rows, bool selectionHidden) {
        instance().present(rows, selectionHidden);
    });
}

void frmStats::present(const QVector<TextStatistics::Row> &rows, bool selectionHidden)
{
    // Clearing first leaves only the rows of this report.
    lvwStats->clear();
    const QColor background = lvwStats->palette().color(QPalette::Base);
    for (int i = 0; i < rows.size(); ++i) {
        const TextStatistics::Row &row = rows.at(i);
        QTreeWidgetItem *item = Gen_Procs::addListRow(lvwStats, row.bold, {row.caption, row.fullText, row.selection});
        // Row 0 carries the column captions, so only later rows are hidden; their text stays in
        // the cell but is painted in the background color rather than removed.
        if (selectionHidden && i > 0)
            item->setForeground(2, background);
    }
    // The window is shown modally only after the list is filled.
    showModal();
}
