/*
 * Drops key presses that carry Alt without Ctrl and type a printable character. isUntaken decides
 * for each key; guard puts one Guard filter, owned by the window, on the window and on each child
 * that exists at the call, so children added later are not covered.
 */
#include "core/dialogs/keys/altkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true eats the key before the watched widget sees it; every other event passes
        // on to the base filter.
        if (event->type() == QEvent::KeyPress && AltKeys::isUntaken(*static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace AltKeys {

bool isUntaken(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void guard(QWidget *window)
{
    auto *filter = new Guard(window);
    window->installEventFilter(filter);
    for (QWidget *child : window->findChildren<QWidget *>())
        child->installEventFilter(filter);
}

} // namespace AltKeys
