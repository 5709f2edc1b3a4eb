/*
 * Builds the modal close-confirmation dialog with three buttons, each of which stores its code and
 * ends the dialog through answer(). MsgBox sets the prompt, resets the result to Cancel, runs the
 * dialog with exec() and returns the stored code, so the one dialog can be asked again and again.
 * The close event also stores Cancel, and setVisible places the dialog over its parent before each
 * showing.
 */
#include "mainwindow/window/dlgconfirmclose.h"

#include "core/dialogs/keys/altkeys.h"
#include "core/platform/windows/twips.h"
#include "core/platform/windows/windowplacer.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

dlgConfirmClose::dlgConfirmClose(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgConfirmClose"));
    setWindowTitle(QStringLiteral("Confirm close"));
    setModal(true);
    setFixedSize(Twips::toPixelsRounded(5580), Twips::toPixelsRounded(2370));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(Twips::toPixelsRounded(240), Twips::toPixelsRounded(240), Twips::toPixelsRounded(540), Twips::toPixelsRounded(540));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setGeometry(Twips::toPixelsRounded(960), Twips::toPixelsRounded(360), Twips::toPixelsRounded(1935), Twips::toPixelsRounded(495));

    // Each button goes in the right-hand column at the given top, in twips, and reports its own
    // code when clicked.
    auto makeButton = [this](const char *name, const QString &caption, int top, int code) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(Twips::toPixelsRounded(3240), Twips::toPixelsRounded(top), Twips::toPixelsRounded(2055), Twips::toPixelsRounded(495));
        connect(button, &QPushButton::clicked, this, [this, code] { answer(code); });
        return button;
    };
    m_ok = makeButton("OKButton", QStringLiteral("Discard changes"), 360, DiscardChanges);
    // "Copy && Close": the doubled ampersand shows as one.
    makeButton("cmdCopyClose", QStringLiteral("Copy && Close"), 960, CopyAndClose);
    makeButton("CancelButton", QStringLiteral("Cancel"), 1680, Cancel);
    // As the default button, Discard changes is the one Enter presses.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    AltKeys::guard(this);
}

int dlgConfirmClose::MsgBox(const QString &sPrompt, int lIcon)
{
    Q_UNUSED(lIcon);
    // The question icon is looked up in the icon theme when the question is first asked,
    // not while the main window is being made.
    if (m_image->pixmap().isNull())
        m_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(Twips::toPixelsRounded(540)));
    m_label->setText(sPrompt);
    // Anything that ends the dialog without a button (Esc, the close box) means Cancel.
    m_result = Cancel;
    // The focus goes to the default button before every showing.
    m_ok->setFocus();
    exec();
    return m_result;
}

void dlgConfirmClose::setVisible(bool visible)
{
    if (visible)
        WindowPlacer::place(this, parentWidget());
    QDialog::setVisible(visible);
}

void dlgConfirmClose::closeEvent(QCloseEvent *event)
{
    // The close box gives Cancel even when a button code was stored before.
    m_result = Cancel;
    QDialog::closeEvent(event);
}

void dlgConfirmClose::answer(int code)
{
    // The code is stored first, then the dialog hides and ends its exec() loop with that code as
    // exec()'s return value.
    m_result = code;
    hide();
    done(code);
}
