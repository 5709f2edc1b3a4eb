/*
 * Adds one report-style row to a QTreeWidget, with one text per column, bold cells when asked and
 * a colour for the columns after the first.
 */
#include "core/dialogs/controls/listrows.h"

#include "core/platform/vb/vbconvert.h"

#include <QTreeWidget>

namespace Gen_Procs {

QTreeWidgetItem *addListRow(QTreeWidget *list, bool bold, const QStringList &values, const QColor &foreColour)
{
    // An empty list raises the subscript error before any item is made, so the list never gets a
    // blank row.
    if (values.isEmpty())
        Vb::raise(Vb::errSubscript);
    auto *item = new QTreeWidgetItem(list);
    const QColor colour = foreColour.isValid() ? foreColour : QColor(Qt::black);
    for (int i = 0; i < values.size(); ++i) {
        item->setText(i, values.at(i));
        if (bold) {
            QFont font = item->font(i);
            font.setBold(true);
            item->setFont(i, font);
        }
        // Column 0 keeps its default foreground; only the further columns take the colour.
        if (i > 0)
            item->setForeground(i, colour);
    }
    return item;
}

} // namespace Gen_Procs
