/*
 * Chains Qt's tab order pairwise through the list, each control after the one before it.
 */
#include "core/dialogs/keys/tabchain.h"

#include <QWidget>

void setTabChain(const QList<QWidget *> &controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
