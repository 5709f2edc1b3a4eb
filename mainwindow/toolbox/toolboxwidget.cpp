/*
 * Draws the toolbox panel's eighteen rows, each as a node icon and a text label, and turns presses
 * and releases on them into calls on the dispatcher. It follows the panel through the panel's
 * onRowsChanged and onRollSound callbacks. Each change redraws every row from the panel's shown
 * rows. While the panel is rolling, a timer calls step() every StepMs milliseconds until step()
 * returns false. A click counts only when the press and the release fall on the same row, and
 * errors from the row handler are reported inside the filter rather than leaving it.
 */
#include "mainwindow/toolbox/toolboxwidget.h"

#include "core/system/csound.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/apppaths.h"
#include "core/platform/windows/twips.h"
#include "core/platform/vb/vberror.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/commands/tooldespatcher.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The colour of tool rows' text and of the node pictures' outline.
const QColor toolColour(1, 99, 49);

// A name as a label shows it: "&&" is one ampersand, a single "&" marks an access key.
QString caption(const QString &name)
{
    if (!name.contains(QLatin1Char('&')))
        return name;
    QString out;
    out.reserve(name.size());
    // A single '&' is dropped and a pair keeps only its second character, so "&Trim && pad"
    // becomes "Trim & pad"; a lone '&' at the very end is dropped too.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == QLatin1Char('&')) {
            if (i + 1 < name.size() && name.at(i + 1) == QLatin1Char('&'))
                out.append(name.at(++i));
            continue;
        }
        out.append(name.at(i));
    }
    return out;
}
} // namespace

ToolboxWidget::ToolboxWidget(cToolbox &toolbox, ToolDespatcher &despatcher, QWidget *parent)
    : QWidget(parent), m_toolbox(toolbox), m_despatcher(despatcher)
{
    setObjectName(QStringLiteral("Toolbox"));
    for (int i = 0; i < ToolboxPanel::RowCount; ++i) {
        // Rows are 230 twips apart, starting 30 twips down, and each icon sits 22 twips below its
        // label's top; row 3 (i = 2) has its label at 490 twips and its icon at 512.
        const int top = 30 + 230 * i;
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("imgNode(%1)").arg(i + 1));
        icon->setGeometry(Twips::toPixelsRounded(45), Twips::toPixelsRounded(top + 22), Twips::toPixelsRounded(195),
                          Twips::toPixelsRounded(195));
        icon->setCursor(Qt::PointingHandCursor);
        // Both the icon and the label of a row are filtered here, so either one can start a click
        // on that row (see rowOf).
        icon->installEventFilter(this);
        icon->hide();
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblToolbox(%1)").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(Twips::toPixelsRounded(255), Twips::toPixelsRounded(top), Twips::toPixelsRounded(2115),
                           Twips::toPixelsRounded(240));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        label->hide();
        m_icons[size_t(i)] = icon;
        m_labels[size_t(i)] = label;
    }
    // The minimum height holds all eighteen rows: 30 + 230 × 18 = 4170 twips.
    setMinimumSize(Twips::toPixelsRounded(2535), Twips::toPixelsRounded(30 + 230 * ToolboxPanel::RowCount));
    m_closed = nodePicture(1);
    m_open = nodePicture(2);

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(ToolboxPanel::StepMs);
    connect(&m_timer, &QTimer::timeout, this, &ToolboxWidget::onTick);

    ToolboxPanel &panel = m_toolbox.panel();
    // The panel calls back on every change of its shown rows; the roll sound plays asynchronously
    // and only while gSounds is set.
    panel.onRowsChanged = [this] { onRowsChanged(); };
    panel.onRollSound = [] {
        if (gSounds)
            gSoundPlayer.PlayWav(AppPaths::programFile(QStringLiteral("scrbar.wav")), cSound::SND_ASYNC);
    };
    refresh();
}

ToolboxWidget::~ToolboxWidget()
{
    // The panel belongs to the toolbox, not to this widget, so the callbacks are cleared to keep
    // the panel from calling into a deleted widget.
    ToolboxPanel &panel = m_toolbox.panel();
    panel.onRowsChanged = nullptr;
    panel.onRollSound = nullptr;
}

// Draws a white square box with a horizontal bar; every picture number except 2 also gets a
// vertical bar, which makes a plus.
QPixmap ToolboxWidget::nodePicture(int picture)
{
    const int size = Twips::toPixelsRounded(195);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(toolColour);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, size - 3, size - 3);
    const int mid = size / 2;
    p.drawLine(4, mid, size - 5, mid);
    if (picture != 2) // closed: a plus
        p.drawLine(mid, 4, mid, size - 5);
    return pixmap;
}

void ToolboxWidget::refresh()
{
    // Copies each row's text, tooltip, colour and visibility into its label, and its picture and
    // icon visibility into its icon; WindowText rows take the widget's own palette colour.
    const ToolboxPanel::Rows &rows = m_toolbox.panel().rows();
    for (int i = 0; i < ToolboxPanel::RowCount; ++i) {
        const ToolboxRow &row = rows.at(size_t(i));
        QLabel *label = m_labels.at(size_t(i));
        QLabel *icon = m_icons.at(size_t(i));
        label->setText(caption(row.text));
        label->setToolTip(row.tooltip);
        QPalette pal = label->palette();
        QColor colour = palette().color(QPalette::WindowText);
        if (row.colour == ToolboxRow::Colour::Tool)
            colour = toolColour;
        else if (row.colour == ToolboxRow::Colour::Black)
            colour = Qt::black;
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
        label->setVisible(row.visible);
        icon->setPixmap(row.picture == 2 ? m_open : m_closed);
        icon->setVisible(row.iconVisible);
    }
}

void ToolboxWidget::onRowsChanged()
{
    // The timer is started when a roll begins and stopped once the final rows are shown; a timer
    // already running is left alone so its pace is not restarted.
    refresh();
    if (m_toolbox.panel().rolling()) {
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        m_timer.stop();
    }
}

void ToolboxWidget::onTick()
{
    // Each tick sets delay_over on the toolbox and shows the next frame; the timer stops as soon
    // as step() reports the end.
    m_toolbox.delay_over = true;
    if (!m_toolbox.panel().step())
        m_timer.stop();
}

void ToolboxWidget::hideEvent(QHideEvent *event)
{
    // A window that goes away in the middle of a roll leaves the panel in its final state.
    m_toolbox.panel().finish();
    QWidget::hideEvent(event);
}

int ToolboxWidget::rowOf(QObject *object) const
{
    // Returns the row number 1 to 18 of a label or icon, and 0 for any other object.
    for (int i = 0; i < ToolboxPanel::RowCount; ++i) {
        if (m_labels.at(size_t(i)) == object || m_icons.at(size_t(i)) == object)
            return i + 1;
    }
    return 0;
}

bool ToolboxWidget::eventFilter(QObject *watched, QEvent *event)
{
    const int row = rowOf(watched);
    if (row == 0)
        return QWidget::eventFilter(watched, event);
    // A press tells the dispatcher whether it was the right button, remembers the row and is
    // consumed.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_despatcher.mousePressed(mouse->button() == Qt::RightButton);
        m_pressedRow = row;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The release is a click only on the row that was pressed and inside the widget that
        // receives it; the pressed row is cleared either way, so a release with no press before it
        // is no click.
        const bool same = m_pressedRow == row
            && static_cast<QWidget *>(watched)->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        m_pressedRow = 0;
        if (same) {
            // No error may leave the event handler.
            try {
                m_despatcher.toolboxRowClick(m_toolbox, row);
            } catch (const VbError &e) {
                Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("lblToolbox_Click"), e);
            } catch (const std::bad_alloc &) {
                Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), QStringLiteral("lblToolbox_Click"));
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
