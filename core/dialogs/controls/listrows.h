#pragma once

#include <QColor>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace Gen_Procs {

// Adds a row to a list in report style: values[0] is the row's text, each further value
// one column, every cell bold when bold is set; the further columns are drawn in foreColour
// (black when none is given). values must not be empty.
QTreeWidgetItem *addListRow(QTreeWidget *list, bool bold, const QStringList &values,
                            const QColor &foreColour = QColor());

} // namespace Gen_Procs
