/*
 * Runs the dictionary-reading wizard. ShowMe resets the cancelled flag and the buttons, then shows
 * the intro text modally. Next disables itself and Finish, shows the reading text, starts Timer1
 * and calls doGetDicListFromWord on the single dlgSpellLanguage while waiting for it to return.
 * Each 50 ms tick shows the next of the nine frames built by makeFrames. When the reading returns,
 * the label says finished or failed and the animation stops, leaving Finish and Cancel enabled;
 * m_reading keeps a second Next from starting a second read.
 */
#include "spelling/dialogs/dlgreaddicsprogress.h"

#include "spelling/dialogs/dlgspelllanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Texts break lines with CR LF pairs; two pairs make a blank line in the word-wrapped label.
const QString kCrLf = QStringLiteral("\r\n");

// Nine pictures of a ring of nine dots: in frame n the dot n is dark and the two before it
// fade, so that showing them in turn moves the dark dot round the ring.
QVector<QPixmap> makeFrames()
{
    constexpr int size = 40;
    constexpr int dots = 9;
    QVector<QPixmap> frames;
    for (int frame = 0; frame < dots; ++frame) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int dot = 0; dot < dots; ++dot) {
            // Dot 0 sits at the top, because the angle starts a quarter turn back; each dot steps
            // a ninth of a turn, and since y grows downward they run clockwise.
            const double angle = 2 * M_PI * dot / dots - M_PI / 2;
            // A radius of 14 around (20, 20) leaves room for the 4-pixel dots in the 40-pixel
            // picture: 20 + 14 + 4 = 38.
            const QPointF centre(size / 2.0 + 14 * std::cos(angle), size / 2.0 + 14 * std::sin(angle));
            // behind counts how many steps the dot trails the frame, wrapped into 0..8: frame 1
            // and dot 8 give (1 - 8 + 9) % 9 = 2.
            const int behind = (frame - dot + dots) % dots;
            // The current dot is shade 40, the two behind it are 110 and 170, and every other dot
            // is 220.
            const int shade = behind == 0 ? 40 : behind == 1 ? 110 : behind == 2 ? 170 : 220;
            // Blue is 35 higher than red and green and capped at 255, so the lightest dots get 255
            // rather than 220 + 35.
            p.setBrush(QColor(shade, shade, std::min(255, shade + 35)));
            p.drawEllipse(centre, 4.0, 4.0);
        }
        frames << picture;
    }
    return frames;
}

} // namespace

dlgReadDicsProgress::dlgReadDicsProgress()
    : DialogBase(QStringLiteral("dlgReadDicsProgress"), QStringLiteral("Updating list"))
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumHeight(150);

    // The frames are built before imgAnim, which takes its size and first picture from frame 0.
    m_frames = makeFrames();
    imgAnim = new QLabel(this);
    imgAnim->setObjectName(QStringLiteral("imgAnim"));
    imgAnim->setFixedSize(m_frames.first().size());
    imgAnim->setPixmap(m_frames.first());
    imgAnim->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { guarded("Timer1_Timer", [this] { Timer1_Timer(); }); });

    cmdNext = new QPushButton(QStringLiteral("Next >"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdFinish = new QPushButton(QStringLiteral("Finish"), this);
    cmdFinish->setObjectName(QStringLiteral("cmdFinish"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // No button is auto-default, because each step sets its default explicitly: Next at the start,
    // Finish after the reading.
    for (QPushButton *b : {cmdNext, cmdFinish, cmdCancel})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(imgAnim, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setFixedSize(440, 250);

    connect(cmdNext, &QPushButton::clicked, this, [this] { guarded("cmdNext_Click", [this] { cmdNext_Click(); }); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { guarded("cmdFinish_Click", [this] { onOK(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QString dlgReadDicsProgress::introText()
{
    return QStringLiteral("Murvane will read the list of installed dictionaries from Microsoft Word. This may take a few moments.")
           + kCrLf + kCrLf
           + QStringLiteral("You should normally only do this once. Repeat after installing a new version of Word or adding additional spelling dictionaries.")
           + kCrLf + kCrLf + QStringLiteral("Click Next to continue.");
}

QString dlgReadDicsProgress::readingText()
{
    // The leading blank lines push the short message lower in the tall label.
    return kCrLf + kCrLf + kCrLf + QStringLiteral("Murvane is reading the list.") + kCrLf + kCrLf
           + QStringLiteral("Please wait...");
}

QString dlgReadDicsProgress::finishedText()
{
    return kCrLf + QStringLiteral("Finished.") + kCrLf + kCrLf
           + QStringLiteral("Select the dictionaries you wish to appear in the Quick List by ticking them and choose OK.")
           + kCrLf + kCrLf + QStringLiteral("Click Finish to continue.");
}

QString dlgReadDicsProgress::failedText()
{
    return kCrLf + kCrLf + QStringLiteral("An error occurred while reading the list of dictionaries.") + kCrLf + kCrLf
           + QStringLiteral("Click Finish to continue.");
}

void dlgReadDicsProgress::setLabel(const QString &text)
{
    Label1->setText(text);
}

bool dlgReadDicsProgress::ShowMe()
{
    // Reset on every run so an earlier cancel does not carry over; Finish stays disabled until a
    // reading has ended.
    m_cancelled = false;
    setLabel(introText());
    imgAnim->hide();
    cmdNext->setEnabled(true);
    cmdFinish->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdNext->setDefault(true);
    showModal();
    // The result comes from m_cancelled, read after the modal show has returned.
    return !m_cancelled;
}

void dlgReadDicsProgress::cmdNext_Click()
{
    // Pending events run while the list is read: a second Next must not start a second walk.
    if (m_reading)
        return;
    // The Done guard clears m_reading when the method leaves, including when doGetDicListFromWord
    // throws.
    m_reading = true;
    struct Done {
        bool &reading;
        ~Done() { reading = false; }
    } done {m_reading};
    cmdNext->setEnabled(false);
    cmdFinish->setEnabled(false);
    setLabel(readingText());
    // The timer starts before the reading call, so its ticks can only show while events are
    // processed during the read.
    Timer1->start(50);
    imgAnim->show();

    // The call returns only when the reading is over. The reading may stop the timer itself, and
    // stopTimer below then does nothing more.
    const bool read = DialogBase::single<dlgSpellLanguage>().doGetDicListFromWord();
    setLabel(read ? finishedText() : failedText());
    stopTimer();
    imgAnim->hide();
    cmdFinish->setEnabled(true);
    cmdFinish->setDefault(true);
    // Next stays disabled after a run, so one ShowMe reads the list at most once.
    cmdNext->setEnabled(false);
}

void dlgReadDicsProgress::stopTimer()
{
    Timer1->stop();
}

void dlgReadDicsProgress::Timer1_Timer()
{
    // m_frame wraps from 8 to 0. ShowMe does not reset it, so a later run goes on from the frame
    // where the last one stopped.
    imgAnim->setPixmap(m_frames.at(m_frame));
    m_frame = (m_frame + 1) % int(m_frames.size());
}

void dlgReadDicsProgress::onCancel()
{
    // Set before the base handling runs, so ShowMe returns false.
    m_cancelled = true;
    DialogBase::onCancel();
}
