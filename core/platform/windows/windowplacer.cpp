#include "core/platform/windows/windowplacer.h"

#include "core/platform/windows/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace {

// A frame for a window that has not had one yet, where no window of the program shows one to
// go by: a title bar and borders of the usual desktops' size or more.
const QMargins kUsualFrame(8, 32, 8, 8);

// The frame the window manager gave a shown window; none when it has no frame (yet).
QMargins shownFrame(const QWidget *window)
{
    if (!window || !window->isVisible())
        return QMargins();
    return WindowPlacement::frameMargins(window->frameGeometry(), window->geometry());
}

// Where each placed window was when it was last hidden: its inside and its frame.
class HiddenPlaces : public QObject {
public:
    struct Place {
        QRect inner;
        QMargins frame;
    };

    static HiddenPlaces &instance()
    {
        static HiddenPlaces places;
        return places;
    }

    void watch(QWidget *window)
    {
        if (m_watched.contains(window))
            return;
        m_watched.insert(window, std::nullopt);
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this, window] { m_watched.remove(window); });
    }

    std::optional<Place> lastPlace(const QWidget *window) const { return m_watched.value(window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow())
                m_watched.insert(window, Place {window->geometry(), WindowPlacement::frameMargins(
                                                                        window->frameGeometry(), window->geometry())});
        }
        return false;
    }

private:
    QHash<const QWidget *, std::optional<Place>> m_watched;
};

// The frame the window will have: the one it had, its owner's, another shown window's, or the
// usual one.
QMargins expectedFrame(const QWidget *window, const QWidget *owner)
{
    if (const auto last = HiddenPlaces::instance().lastPlace(window); last && !last->frame.isNull())
        return last->frame;
    if (const QMargins frame = shownFrame(owner); !frame.isNull())
        return frame;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window) {
            if (const QMargins frame = shownFrame(other); !frame.isNull())
                return frame;
        }
    }
    return kUsualFrame;
}

} // namespace

void WindowPlacer::place(QWidget *window, const QWidget *owner)
{
    if (!window || !window->isWindow() || window->isVisible())
        return;
    if (owner)
        owner = owner->window();
    if (owner && !owner->isVisible())
        owner = nullptr;
    HiddenPlaces &places = HiddenPlaces::instance();
    places.watch(window);
    const auto last = places.lastPlace(window);

    // The screen it was on, else its owner's.
    const QScreen *screen = last ? QGuiApplication::screenAt(last->inner.center()) : nullptr;
    if (!screen)
        screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size it will show at: a window not given one takes the size its layout asks for
    // when it shows (and so again at the next showing).
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        window->setAttribute(Qt::WA_Resized, false);
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = expectedFrame(window, owner);
    const QPoint wanted = last ? WindowPlacement::frameTopLeft(last->inner, frame)
                               : WindowPlacement::centredOver(owner ? owner->frameGeometry() : available,
                                                              window->size(), frame);
    const WindowPlacement::Placement placement =
        WindowPlacement::fit(available, wanted, window->size(), window->minimumSize(), frame);
    if (placement.size != window->size())
        window->resize(placement.size);

    // A window not made yet takes the point as its frame's. A made one whose frame Qt knows
    // (it keeps the last one while hidden) does too; one whose frame it does not know takes
    // the point as its inside's, so the frame is allowed for here.
    QPoint at = placement.frameTopLeft;
    if (window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() == window->geometry())
        at += QPoint(frame.left(), frame.top());
    window->move(at);
}
