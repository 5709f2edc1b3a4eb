#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A spinner bound to a text box: its arrows step the whole number at the start of the text
// (the lenient reading, halves to even) by one within its range and write the new number
// as decimal text. A text beyond the range steps to the nearest end. Up and Down pressed in
// the text box (also from the keypad) step it as the arrows do. Only the user's steps are
// reported (userChanged); the text box reports its own text changes.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    QLineEdit *buddy() const { return m_buddy; }

    // The value a step of delta gives for the text: its leading number moved by delta and
    // kept within minimum..maximum.
    static int stepped(const QString &text, int delta, int minimum, int maximum);

    // A step as the user's click on an arrow makes it (+1 up, -1 down).
    void step(int delta);
    // Whether the step being made came from Up or Down in the text box (the focus is there).
    bool isKeyStep() const { return m_keyStep; }

signals:
    void userChanged(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min;
    int m_max;
    bool m_keyStep = false;
};
