#pragma once

#include "core/toolcollection.h"
#include "statsviewer/engine/usagereport.h"
#include "statsviewer/engine/usagesnapshot.h"

#include <QDateTime>
#include <QDialog>
#include <QSet>

#include <functional>

struct VbError;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;

namespace Naverlin {

// The viewer's single window: the two blocks of figures, the choice of tool use and the list
// of tools with their counts and bars.
class frmMain : public QDialog {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // Reads the catalogue and the counters and fills the window. Reports a failure in the
    // common form and returns false; the program should then end.
    bool Form_Load();
    // Re-reads the counters and fills the window again.
    void cmdRefresh_Click();

    // How long a resize must have settled before the counters are read anew.
    static constexpr int kResizeRefreshMs = 250;

    // The clock the figures use (tests fix it).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    bool failed() const { return m_failed; }

    // Placed before each showing (WindowPlacer): its frame on the screen, centred there.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // Re-reads the counters and fills the window; with keepRows, rows that are already in
    // the list keep their place and only get new counts and bars.
    void runRefresh(bool keepRows);
    void refresh(bool keepRows);
    void fillList();
    void layoutControls();
    void fail(const QString &procedure, const VbError &error);

    QWidget *imgBackground = nullptr;
    QLabel *labTitle = nullptr;
    QLabel *labUser = nullptr;
    QLabel *labStartDate = nullptr;
    QLabel *labTotUsage = nullptr;
    QLabel *labTotAverage = nullptr;
    QLabel *labTime = nullptr;
    QLabel *labLastDate = nullptr;
    QLabel *labUsage = nullptr;
    QLabel *labAverage = nullptr;
    QLabel *labLastTime = nullptr;
    QLabel *labToolUse = nullptr;
    QComboBox *cmbToolUse = nullptr;
    QTreeWidget *lvwToolStats = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
    QWidget *m_blocks = nullptr;
    QTimer *m_resizeRefresh = nullptr; // re-reads the counters after a resize

    ToolCollection m_tools;
    UsageSnapshot m_counters;
    bool m_loaded = false;
    bool m_failed = false;
    QSet<QString> m_reported; // values already reported as not a number
    std::function<QDateTime()> m_now;
};

} // namespace Naverlin
