#pragma once

#include "mainwindow/window/closeconfirmation.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The close confirmation: Discard changes (6, the default button), Copy && Close (7) and
// Cancel (2, also Esc and the close box). Created once and hidden after each answer.
class dlgConfirmClose : public QDialog, public CloseConfirmation {
    Q_OBJECT
public:
    explicit dlgConfirmClose(QWidget *parent = nullptr);

    int MsgBox(const QString &sPrompt, int lIcon) override;
    // The code of the button last pressed.
    int result() const { return m_result; }

    // Placed before each showing (WindowPlacer).
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void answer(int code);

    int m_result = Cancel;
    QLabel *m_image = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_ok = nullptr;
};
