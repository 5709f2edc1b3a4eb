/*
 * This window builds its controls once and loads the tool catalogue in Form_Load. Each refresh
 * then reads a new counter snapshot and fills the two period blocks and the tool list through
 * UsageReport. m_loaded and m_failed gate refreshes: nothing runs before the catalogue is loaded,
 * and after the first reported error the window stops refreshing and closes if it is shown. A
 * resize lays the controls out again and redraws the bars from the counters already held. It also
 * restarts a single-shot timer that reads the store anew once the resizing settles.
 */
#include "statsviewer/window/statswindow.h"

#include "core/dialogs/keys/altkeys.h"
#include "core/gen_procs.h"
#include "core/platform/appinfo.h"
#include "core/platform/windows/twips.h"
#include "core/platform/windows/windowplacer.h"
#include "core/platform/vb/vbconvert.h"
#include "statsviewer/engine/toolcatalogue.h"
#include "statsviewer/engine/username.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace Naverlin {

namespace {

// Sizes of the window, in twips.
constexpr double kMinWidth = 11025;
constexpr double kMinHeight = 8280;
constexpr double kBackgroundWidth = 3675;
constexpr double kButtonsFromBottom = 1200;
constexpr double kListHeightLess = 5145;
constexpr double kListWidthLess = 2610;
constexpr double kNameColumn = 1800;
constexpr double kUsesColumn = 600;
// The bar column is the list's width less this, so it grows one-for-one as the window widens.
constexpr double kBarColumnLess = 2665.21;
// This margin is taken off the bar column before bars are sized, so the bullets stop short of the
// column's edge.
constexpr double kBarMargin = 200;
// Where the controls start, in twips: the list's left edge and its top.
constexpr double kLeft = 2370;
constexpr double kListTop = 3480;

// All geometry goes through this rounding to whole pixels, so twip sizes map the same way
// everywhere.
int px(double twips) { return Twips::toPixelsRounded(twips); }

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text makes stored values and user names show literally, even if they look like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QDialog(parent)
{
    // The clock is read through m_now once per refresh, and both blocks share that one value.
    m_now = [] { return QDateTime::currentDateTime(); };
    setObjectName(QStringLiteral("frmMain"));
    buildControls();
    AltKeys::guard(this);
}

void frmMain::buildControls()
{
    // Candara where it is installed, else a face of similar width.
    QFont windowFont;
    // The families are tried in order, so the first installed face is used.
    windowFont.setFamilies({QStringLiteral("Candara"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    windowFont.setPointSize(9);
    setFont(windowFont);
    // Qt::Window makes the dialog an ordinary top-level window.
    setWindowFlags(Qt::Window);
    setMinimumSize(px(kMinWidth), px(kMinHeight));
    resize(px(kMinWidth), px(kMinHeight));

    imgBackground = new QWidget(this);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    imgBackground->setAttribute(Qt::WA_StyledBackground);
    // The gradient fades to transparent on the right, over the window's own background.
    imgBackground->setStyleSheet(QStringLiteral(
        "#imgBackground { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #3d6e9e, stop:0.55 #9dbbd8, stop:1 transparent); }"));

    labTitle = makeLabel(this, QStringLiteral("labTitle"));
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    labTitle->setFont(titleFont);
    labUser = makeLabel(this, QStringLiteral("labUser"));

    m_blocks = new QWidget(this);
    auto *grid = new QGridLayout(m_blocks);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    QFont headingFont = font();
    headingFont.setBold(true);
    // Each block puts its heading across two grid columns and caption/value rows below it. The
    // value labels are stored through the pointers, so each member is set when the block is built.
    auto addBlock = [&](int column, const QString &heading, const QStringList &captions,
                        const QVector<QLabel **> &values, const QStringList &names) {
        QLabel *h = makeLabel(m_blocks, QString(), heading);
        h->setFont(headingFont);
        grid->addWidget(h, 0, column, 1, 2);
        for (int i = 0; i < captions.size(); ++i) {
            grid->addWidget(makeLabel(m_blocks, QString(), captions.at(i)), i + 1, column);
            *values.at(i) = makeLabel(m_blocks, names.at(i));
            grid->addWidget(*values.at(i), i + 1, column + 1);
        }
    };
    addBlock(0, QStringLiteral("Statistics since installation"),
             {QStringLiteral("Date of first use:"), QStringLiteral("Number of times used:"),
              QStringLiteral("Average usage:"), QStringLiteral("Time in use:")},
             {&labStartDate, &labTotUsage, &labTotAverage, &labTime},
             {QStringLiteral("labStartDate"), QStringLiteral("labTotUsage"), QStringLiteral("labTotAverage"),
              QStringLiteral("labTime")});
    // Column 2 stays empty and keeps a fixed gap between the two blocks.
    grid->setColumnMinimumWidth(2, 16);
    addBlock(3, QStringLiteral("Statistics since last update"),
             {QStringLiteral("Statistics since:"), QStringLiteral("Number of times used:"),
              QStringLiteral("Average usage:"), QStringLiteral("Time in use:")},
             {&labLastDate, &labUsage, &labAverage, &labLastTime},
             {QStringLiteral("labLastDate"), QStringLiteral("labUsage"), QStringLiteral("labAverage"),
              QStringLiteral("labLastTime")});
    // Column 5 takes all extra width, so the blocks stay packed to the left.
    grid->setColumnStretch(5, 1);

    labToolUse = makeLabel(this, QStringLiteral("labToolUse"), QStringLiteral("Individual tool use:"));
    cmbToolUse = new QComboBox(this);
    cmbToolUse->setObjectName(QStringLiteral("cmbToolUse"));
    cmbToolUse->addItems(UsageReport::toolUseItems());

    lvwToolStats = new QTreeWidget(this);
    lvwToolStats->setObjectName(QStringLiteral("lvwToolStats"));
    lvwToolStats->setColumnCount(3);
    lvwToolStats->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Uses"), QString()});
    lvwToolStats->setRootIsDecorated(false);
    lvwToolStats->setUniformRowHeights(true);
    lvwToolStats->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwToolStats->setAllColumnsShowFocus(true);
    lvwToolStats->header()->setStretchLastSection(false);
    lvwToolStats->header()->setSectionsMovable(false);
    lvwToolStats->setColumnWidth(0, px(kNameColumn));
    lvwToolStats->setColumnWidth(1, px(kUsesColumn));

    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    // Enter triggers Refresh, not Close.
    cmdRefresh->setDefault(true);

    // The background is lowered beneath the labels it lies under.
    imgBackground->lower();
    connect(cmdRefresh, &QPushButton::clicked, this, &frmMain::cmdRefresh_Click);
    m_resizeRefresh = new QTimer(this);
    m_resizeRefresh->setSingleShot(true);
    // Each start() restarts the interval, so during a drag only the last resize leads to a
    // re-read.
    m_resizeRefresh->setInterval(kResizeRefreshMs);
    // Rows are kept here so a timed refresh does not scroll the list back to the top.
    connect(m_resizeRefresh, &QTimer::timeout, this, [this] { runRefresh(true); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // A change of item clears and rebuilds the list. The connection is made after addItems, so the
    // selection that adds the first item does not refresh here.
    connect(cmbToolUse, &QComboBox::currentIndexChanged, this, [this] { cmdRefresh_Click(); });
    layoutControls();
}

bool frmMain::Form_Load()
{
    setWindowTitle(AppInfo::title());
    labTitle->setText(AppInfo::title() + QStringLiteral(" for QS Murvane") + QChar(0x2122));
    try {
        m_tools = ToolCatalogue::loadTools();
    } catch (const VbError &e) {
        fail(QStringLiteral("Form_Load"), e);
        // A catalogue that cannot be read has been reported and the window rejected; false tells
        // the caller not to go on.
        return false;
    } catch (const std::bad_alloc &) {
        fail(QStringLiteral("Form_Load"), VbError(Vb::errOutOfMemory, QString(), Vb::errorText(Vb::errOutOfMemory)));
        return false;
    }
    // Refreshes are allowed only from here on, once m_tools holds the catalogue.
    m_loaded = true;
    // After addItems the index is already 0, so no change signal fires; the explicit refresh below
    // does the first fill.
    cmbToolUse->setCurrentIndex(0);
    cmdRefresh_Click();
    // This is false when the first refresh reported an error.
    return !m_failed;
}

void frmMain::cmdRefresh_Click()
{
    runRefresh(false);
}

void frmMain::runRefresh(bool keepRows)
{
    // Once an error has been reported, every later refresh is ignored, so it is reported only
    // once.
    if (!m_loaded || m_failed)
        return;
    try {
        // Errors raised inside refresh, such as a stored date that is not a date, end up in fail.
        refresh(keepRows);
    } catch (const VbError &e) {
        fail(QStringLiteral("cmdRefresh_Click"), e);
    } catch (const std::bad_alloc &) {
        fail(QStringLiteral("cmdRefresh_Click"), VbError(Vb::errOutOfMemory, QString(), Vb::errorText(Vb::errOutOfMemory)));
    }
}

void frmMain::refresh(bool keepRows)
{
    labUser->setText(fnUserName());
    m_counters = UsageSnapshot::read();
    const QDateTime now = m_now();
    // The default locale sets the digits and decimal mark of the averages and times.
    const QLocale locale;
    QVector<UsageReport::Problem> problems;
    const UsageReport::PeriodFigures total = UsageReport::period(
        m_counters.firstUseDate, QStringLiteral("Registration/FirstUseDate"), m_counters.totalCount,
        QStringLiteral("Registration/Count"), now, locale, &problems);
    const UsageReport::PeriodFigures last = UsageReport::period(
        m_counters.startDate, QStringLiteral("Usage/StartDate"), m_counters.periodCount,
        QStringLiteral("Usage/Count"), now, locale, &problems);
    labStartDate->setText(total.date);
    labTotUsage->setText(total.count);
    labTotAverage->setText(total.average);
    labTime->setText(total.time);
    labLastDate->setText(last.date);
    labUsage->setText(last.count);
    labAverage->setText(last.average);
    labLastTime->setText(last.time);

    if (!keepRows)
        lvwToolStats->clear();
    fillList();

    // A counter that is not a number is shown as 0 and reported once.
    for (const UsageReport::Problem &p : problems) {
        // m_reported lasts for the window's life, so the same bad value is not reported on every
        // refresh.
        if (m_reported.contains(p.valueName))
            continue;
        m_reported.insert(p.valueName);
        Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("cmdRefresh_Click"),
                               p.description(), Vb::errTypeMismatch);
    }
}

// Fills the list from the counters last read. Rows that are already there keep their place
// and only get new counts and bars, so resizing does not scroll the list back.
void frmMain::fillList()
{
    const QFontMetricsF metrics(lvwToolStats->font());
    UsageReport::BulletRuler ruler(
        [&metrics](const QString &text) { return Twips::fromPixels(metrics.horizontalAdvance(text)); });
    // The bar column as it was laid out, in whole pixels.
    const double barWidth = qRound(Twips::fromPixels(lvwToolStats->columnWidth(2)) - kBarMargin);
    const QVector<UsageReport::ToolRow> rows =
        UsageReport::toolRows(m_counters, m_tools, cmbToolUse->currentIndex(), barWidth, ruler);

    // Items are kept only when both the count and the order of names match the new rows.
    bool same = lvwToolStats->topLevelItemCount() == rows.size();
    for (int i = 0; same && i < rows.size(); ++i)
        same = lvwToolStats->topLevelItem(i)->text(0) == rows.at(i).name;
    // When the rows differ, the list is rebuilt, with tooltips taken from the catalogue tools.
    if (!same) {
        lvwToolStats->clear();
        QList<QTreeWidgetItem *> items;
        for (const UsageReport::ToolRow &row : rows) {
            auto *item = new QTreeWidgetItem(QStringList{row.name, row.count, row.bar});
            item->setToolTip(0, row.tooltip);
            items.append(item);
        }
        lvwToolStats->addTopLevelItems(items);
    } else {
        // In place, only the count and bar columns change; the selection and scroll position stay.
        for (int i = 0; i < rows.size(); ++i) {
            QTreeWidgetItem *item = lvwToolStats->topLevelItem(i);
            item->setText(1, rows.at(i).count);
            item->setText(2, rows.at(i).bar);
        }
    }
}

void frmMain::layoutControls()
{
    const int w = width();
    const int h = height();
    const int left = px(kLeft);
    // Inner is the width shared by the title, the blocks and the list.
    const int inner = w - px(kListWidthLess);
    imgBackground->setGeometry(0, 0, px(kBackgroundWidth), h);
    labTitle->setGeometry(left, 12, inner, 28);
    labUser->setGeometry(left, 44, inner, 18);
    // The blocks get the height their grid asks for, at a fixed offset below the user label.
    m_blocks->setGeometry(left, 74, inner, m_blocks->sizeHint().height());
    const int comboTop = px(kListTop) - 34;
    const int labelWidth = labToolUse->sizeHint().width();
    labToolUse->setGeometry(left, comboTop + 3, labelWidth, 20);
    cmbToolUse->setGeometry(left + labelWidth + 8, comboTop, 300, 26);
    lvwToolStats->setGeometry(left, px(kListTop), inner, h - px(kListHeightLess));
    // The bar column is recomputed from the list's new width on every layout, and fillList reads
    // it from there.
    lvwToolStats->setColumnWidth(2, px(Twips::fromPixels(inner) - kBarColumnLess));
    const int buttonTop = h - px(kButtonsFromBottom);
    // Close sits at the right edge of the list, and Refresh sits 98 pixels to its left.
    cmdClose->setGeometry(left + inner - 90, buttonTop, 90, 28);
    cmdRefresh->setGeometry(left + inner - 188, buttonTop, 90, 28);
}

void frmMain::setVisible(bool visible)
{
    // The window is placed against its parent before it is shown.
    if (visible)
        WindowPlacer::place(this, parentWidget());
    QDialog::setVisible(visible);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A minimized window has no useful size, so nothing is laid out.
    if (isMinimized())
        return;
    layoutControls();
    // The bars follow the new width at once, from the counters already read; the counters are
    // read anew once the resizing has settled, not on every step of a drag.
    if (m_loaded && !m_failed)
        fillList();
    m_resizeRefresh->start();
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // The window has no Cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMain::fail(const QString &procedure, const VbError &error)
{
    // m_failed is set first, so any refresh still pending ignores itself.
    m_failed = true;
    Gen_Procs::reportError(QStringLiteral("frmMain"), procedure, error);
    // When fail runs in Form_Load, the window is not shown yet, so only the false return reports
    // the failure.
    if (isVisible())
        done(QDialog::Rejected);
}

} // namespace Naverlin
