#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class ToolDespatcher;
class cToolbox;

// The toolbox panel's eighteen rows (a node icon and a label each), drawn from the toolbox's
// state. A click on a row goes to the dispatcher's row handler; the roll animation is played
// by a timer, one frame every 75 ms, and never waits inside a handler. With sounds on, a roll
// plays "scrbar.wav" from the program folder.
class ToolboxWidget : public QWidget {
    Q_OBJECT
public:
    ToolboxWidget(cToolbox &toolbox, ToolDespatcher &despatcher, QWidget *parent = nullptr);
    ~ToolboxWidget() override;

    // Redraws the rows from the toolbox's state.
    void refresh();
    QLabel *rowLabel(int row) const { return m_labels.at(size_t(row - 1)); }
    QLabel *nodeIcon(int row) const { return m_icons.at(size_t(row - 1)); }
    bool animating() const { return m_timer.isActive(); }

    // The two node pictures: 1 closed group, 2 open group.
    static QPixmap nodePicture(int picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int rowOf(QObject *object) const;
    void onRowsChanged();
    void onTick();

    cToolbox &m_toolbox;
    ToolDespatcher &m_despatcher;
    std::array<QLabel *, 18> m_labels {};
    std::array<QLabel *, 18> m_icons {};
    QPixmap m_closed;
    QPixmap m_open;
    QTimer m_timer;
    int m_pressedRow = 0;
};
