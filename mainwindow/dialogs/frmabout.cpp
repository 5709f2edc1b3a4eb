#include "mainwindow/dialogs/frmabout.h"

#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef MURVANE_WEB_ADDRESS
#define MURVANE_WEB_ADDRESS "https://www.example.org/veldrake"
#endif
#ifndef MURVANE_SUPPORT_MAIL
#define MURVANE_SUPPORT_MAIL "support@example.org"
#endif

namespace {

// One green serves the picture's gradient, whose top is lighter(190) of it, and both rules.
const QColor green(1, 99, 49);

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    // Plain text, so a title or an address that holds markup characters is shown as written and
    // never parsed as rich text.
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A link's look: underlined and blue while the pointer is over it, plain black otherwise.
void showLinkHover(QLabel *l, bool hover)
{
    QFont f = l->font();
    // Font and palette are set only when they differ, because every mouse move over the form or a
    // link calls this; an unchanged label is left alone.
    if (f.underline() != hover) {
        f.setUnderline(hover);
        l->setFont(f);
    }
    const QColor colour = hover ? QColor(0, 0, 255) : QColor(0, 0, 0);
    if (l->palette().color(QPalette::WindowText) != colour) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
}

QLabel *link(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    // Starts in the plain look. Mouse tracking makes the label receive MouseMove without a pressed
    // button, and eventFilter turns those moves into the hover look.
    showLinkHover(l, false);
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    return l;
}

// The program's picture: a green tile with a white flower.
QPixmap programPicture(int size)
{
    QPixmap pm(size, size);
    // The transparent fill lets the dialog show through the rounded corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, green.lighter(190));
    g.setColorAt(1, green);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    // The corner radius is a sixth of the side: 64 pixels give about 10.7.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal r = size / 5.0;
    p.setBrush(QColor(255, 255, 255, 220));
    // Five petals 72 degrees apart, each an ellipse 0.7·r wide and r tall, centred r above the
    // middle in a translated and rotated frame that save and restore undo for every petal; for
    // size 64, r is 12.8.
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        p.rotate(72.0 * i);
        p.drawEllipse(QPointF(0, -r), r * 0.7, r);
        p.restore();
    }
    // The yellow centre, of radius 0.6·r, covers the petals' inner ends.
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(c, r * 0.6, r * 0.6);
    return pm;
}

// A thin green rule, as those framing the main window's panels.
QLabel *rule(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    // An empty label drawn as a 4-pixel bar: with autoFillBackground it paints its Window colour,
    // which is set to the green.
    l->setFixedHeight(4);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, green);
    l->setPalette(p);
    return l;
}

} // namespace

frmAbout::frmAbout() : DialogBase(QStringLiteral("frmAbout"), QStringLiteral("About"))
{
    auto *image1 = label(this, "Image1");
    image1->setPixmap(programPicture(64));
    image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = label(this, "lblTitle");
    {
        QFont f = lblTitle->font();
        f.setBold(true);
        // 1.6 times the default size; pointSizeF keeps a fractional default size intact.
        f.setPointSizeF(f.pointSizeF() * 1.6);
        lblTitle->setFont(f);
    }
    lblVersion = label(this, "lblVersion");
    lblCopyright = label(this, "lblCopyright");
    lblDescription = label(this, "lblDescription",
                           QStringLiteral("Reworks the text on the Clipboard with text tools and PowerButtons."));
    lblDescription->setWordWrap(true);
    Label1 = link(this, "Label1");
    Label1->setText(webAddress());
    Label2 = link(this, "Label2");
    Label2->setText(QStringLiteral("Email: ") + mailAddress());
    lblDisclaimer = label(this, "lblDisclaimer",
                          QStringLiteral("This program is provided as it is, without warranty of any kind. "
                                         "You use it at your own risk."));
    lblDisclaimer->setWordWrap(true);
    {
        QPalette p = lblDisclaimer->palette();
        // The placeholder colour of the palette makes the disclaimer a muted note.
        p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
        lblDisclaimer->setPalette(p);
    }
    // The form filters the links' events itself, so the hover and click handling of both links
    // sits in eventFilter.
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    // The pointer moving over the form itself (not over another control) takes the hover
    // look off both links.
    setMouseTracking(true);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Only OK is the default button; otherwise System Info would take Enter while it has focus.
    cmdSysInfo->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Both clicks run through guarded under the handler's name, as the link clicks do.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { guarded("cmdSysInfo_Click", [this] { StartSysInfo(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { guarded("cmdOK_Click", [this] { onOK(); }); });

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addWidget(lblCopyright);
    text->addSpacing(6);
    text->addWidget(lblDescription);
    text->addSpacing(6);
    // The links as wide as their texts: the pointer over the rest of the line is over the form.
    text->addWidget(Label1, 0, Qt::AlignLeft);
    text->addWidget(Label2, 0, Qt::AlignLeft);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(image1, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmdOK);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(rule(this, "Image2"));
    layout->addWidget(lblDisclaimer);
    layout->addWidget(rule(this, "Image3"));
    layout->addLayout(buttons);
    // The width is fixed, so the word-wrapped description and disclaimer take their heights from
    // it.
    setFixedWidth(420);
}

QString frmAbout::webAddress()
{
    return QStringLiteral(MURVANE_WEB_ADDRESS);
}

QString frmAbout::mailAddress()
{
    return QStringLiteral(MURVANE_SUPPORT_MAIL);
}

QString frmAbout::copyrightText()
{
    return QStringLiteral("Copyright \u00A9 ");
}

void frmAbout::showAbout(QWidget *owner)
{
    // After the modal showing the box is unloaded, so the next showing loads it again and
    // Form_Load reads the file date afresh.
    frmAbout &about = DialogBase::single<frmAbout>();
    about.showModal(owner);
    about.unloadWindow();
}

void frmAbout::Form_Load()
{
    // The date of the program file.
    const QDateTime fileDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    setWindowTitle(QStringLiteral("About ") + AppInfo::title());
    lblTitle->setText(AppInfo::title());
    // For version 2.5 and revision 118 this gives "Version 2.5 Build 118 (" with the file's date
    // in the locale's short format and ")".
    lblVersion->setText(QStringLiteral("Version %1.%2 Build %3 (%4)")
                            .arg(AppInfo::versionMajor())
                            .arg(AppInfo::versionMinor())
                            .arg(AppInfo::versionRevision())
                            .arg(QLocale().toString(fileDate.date(), QLocale::ShortFormat)));
    lblCopyright->setText(copyrightText() + fileDate.toString(QStringLiteral("yyyy")));
}

void frmAbout::StartSysInfo()
{
    // Reports the function as unavailable in every case.
    msgBox(QStringLiteral("System Information is unavailable"), Msg::Buttons::OK, Msg::Icon::Exclamation);
}

void frmAbout::Label1_Click()
{
    QDesktopServices::openUrl(QUrl(webAddress()));
}

void frmAbout::Label2_Click()
{
    // A mailto: URL makes the desktop open its mail program addressed to the support address.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + mailAddress()));
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over the links are consumed in eventFilter before they get here.
    showLinkHover(Label1, false);
    showLinkHover(Label2, false);
    DialogBase::mouseMoveEvent(event);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the move, so neither the label nor the form's mouseMoveEvent sees it
    // and the link stays underlined.
    if ((watched == Label1 || watched == Label2) && event->type() == QEvent::MouseMove) {
        showLinkHover(static_cast<QLabel *>(watched), true);
        return true;
    }
    // A click fires on release, only for the left button and only with the pointer still inside
    // the label, so a press dragged off the link does nothing; every release on a link is consumed
    // either way.
    if ((watched == Label1 || watched == Label2) && event->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(event);
        auto *l = static_cast<QLabel *>(watched);
        if (m->button() == Qt::LeftButton && l->rect().contains(m->position().toPoint())) {
            if (watched == Label1)
                guarded("Label1_Click", [this] { Label1_Click(); });
            else
                guarded("Label2_Click", [this] { Label2_Click(); });
        }
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}
