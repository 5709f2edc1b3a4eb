#pragma once

#include "core/dialogs/base/dialogbase.h"

class QLabel;
class QPushButton;

// The About box: the program's title, version, build and the date of the program file,
// the maker's web page and support mail address as links (from the build), and a button
// for System Information, which this system does not have. Unlike the other dialogs it is
// unloaded when it closes, so every showing loads it afresh.
class frmAbout : public DialogBase {
    Q_OBJECT
public:
    frmAbout();

    // Loads the box, shows it modally over owner and unloads it.
    static void showAbout(QWidget *owner);

    // The link targets, settings of the build.
    static QString webAddress();
    static QString mailAddress();
    // The design text of the year label, before the year.
    static QString copyrightText();

    // System Information: reports that it is unavailable.
    void StartSysInfo();
    // The links: the web page, and "mailto:" with the support address.
    void Label1_Click();
    void Label2_Click();

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void Form_Load() override;
    // The links' hover look: the pointer over a link underlines it in blue; over the form
    // itself both links are plain black again.
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
