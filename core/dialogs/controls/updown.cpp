/*
 * Pairs a column of two arrow buttons with a line edit. Arrow clicks and the Up and Down keys,
 * caught by an event filter on the buddy, both go through step(). step() reads the text through
 * stepped() and writes back the result.
 */
#include "core/dialogs/controls/updown.h"

#include "core/platform/vb/vbconvert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto makeArrow = [this, layout](Qt::ArrowType arrow, int delta) {
        auto *button = new QToolButton(this);
        button->setArrowType(arrow);
        // Auto-repeat makes a held arrow step again and again, and NoFocus keeps the focus in the
        // text box.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, delta] { step(delta); });
        layout->addWidget(button);
        return button;
    };
    m_up = makeArrow(Qt::UpArrow, 1);
    m_down = makeArrow(Qt::DownArrow, -1);
    m_up->setObjectName(QStringLiteral("up"));
    // As tall as the text box beside it, narrow as a spinner's arrows are.
    if (m_buddy)
        setFixedSize(16, m_buddy->sizeHint().height());
    m_down->setObjectName(QStringLiteral("down"));
    // The filter sees the buddy's keys before the line edit does, so a handled Up or Down never
    // reaches it.
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

// Only stores the bounds: the text in the box is not brought into the new range until the next
// step.
void UpDown::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}

int UpDown::stepped(const QString &text, int delta, int minimum, int maximum)
{
    // A number beyond the range, however large (digits too many for a number read as an
    // infinity), steps from just outside the range's end.
    const double value = Vb::Val(text);
    // Halves to even, as the program rounds every number it reads.
    const double clampedText = std::clamp(value, double(minimum) - 1.0, double(maximum) + 1.0);
    const double whole = std::nearbyint(clampedText);
    // For example, in range 1..10 the text "250" clamps to 11, so Up gives 12 clamped to 10 and
    // Down gives 10. The text "2.5" rounds to 2, so Up gives 3.
    const double next = std::clamp(whole + delta, double(minimum), double(maximum));
    return int(next);
}

void UpDown::step(int delta)
{
    // Without a buddy, or while disabled, a step changes nothing and emits nothing.
    if (!m_buddy || !isEnabled())
        return;
    const int value = stepped(m_buddy->text(), delta, m_min, m_max);
    const QString text = QString::number(value);
    // The text is set only when it differs, so a step held at an end sends no textChanged;
    // userChanged is still emitted.
    if (m_buddy->text() != text)
        m_buddy->setText(text);
    emit userChanged(value);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int delta = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
        // Keypad arrows carry KeypadModifier, which is masked out so they count. Any other
        // modifier, such as Shift+Up, lets the key pass to the line edit.
        if (delta != 0 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // m_keyStep is true only during this step, so a userChanged handler can ask
            // isKeyStep(); the rollback resets it afterwards.
            const QScopedValueRollback<bool> keyStep(m_keyStep, true);
            step(delta);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
