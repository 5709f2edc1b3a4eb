#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Walks a window's Tab chain as a user does: from the control that has the focus, Tab (or
// Shift+Tab) is pressed until the focus comes back to where it started. The names are those
// of the controls visited (a control without a name of its own, such as the text box inside
// an editable list, goes by the name of the nearest named widget around it). A control that
// keeps the Tab key is named with "<kept Tab>" and the walk ends there.
namespace TabWalk {

inline QString nameOf(const QWidget *w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

inline QStringList walk(QWidget &window, bool backwards = false, int limit = 100)
{
    QApplication::setActiveWindow(&window);
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != &window)
        return {QStringLiteral("<no focus>")};
    QStringList names {nameOf(start)};
    for (int i = 0; i < limit; ++i) {
        QWidget *before = QApplication::focusWidget();
        if (backwards)
            QTest::keyClick(before, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(before, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            return names;
        if (now == before || !now) {
            names << QStringLiteral("<kept Tab>");
            return names;
        }
        names << nameOf(now);
    }
    names << QStringLiteral("<no end>");
    return names;
}

// The chain backwards, read in the forward direction (the start stays first): equal to the
// forward walk when Shift+Tab retraces the same chain.
inline QStringList walkBack(QWidget &window)
{
    QStringList back = walk(window, true);
    if (back.size() > 1)
        std::reverse(back.begin() + 1, back.end());
    return back;
}

} // namespace TabWalk
