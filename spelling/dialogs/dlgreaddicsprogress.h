#pragma once

#include "core/dialogs/base/dialogbase.h"

#include <QPixmap>
#include <QVector>

class QLabel;
class QPushButton;
class QTimer;

// "Updating list": the small wizard in which the Word dictionary list is read. Next starts
// the reading (dlgSpellLanguage::doGetDicListFromWord) with a nine-frame animation on a
// 50 ms timer; Finish ends the wizard; Cancel (also while reading) abandons it.
class dlgReadDicsProgress : public DialogBase {
    Q_OBJECT
public:
    dlgReadDicsProgress();

    // Runs the wizard modally; true unless it was cancelled.
    bool ShowMe();
    // The cancelled flag, read while the reading runs.
    bool Cancel() const { return m_cancelled; }
    // Stops the animation timer (the reading does it when it fails).
    void stopTimer();

    // The timer's tick: shows the next of the nine frames.
    void Timer1_Timer();
    // The frame the next tick shows (0 to 8); kept across runs.
    int frameCounter() const { return m_frame; }
    // The nine pictures of the animation.
    const QVector<QPixmap> &frames() const { return m_frames; }

    // The texts the label shows.
    static QString introText();
    static QString readingText();
    static QString finishedText();
    static QString failedText();

    QLabel *Label1 = nullptr;
    QLabel *imgAnim = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdFinish = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void onCancel() override;

private:
    void cmdNext_Click();
    void setLabel(const QString &text);

    bool m_cancelled = false;
    bool m_reading = false;
    int m_frame = 0;
    QVector<QPixmap> m_frames;
};
