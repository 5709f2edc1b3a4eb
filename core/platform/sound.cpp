/*
 * Plays sound files through one QSoundEffect shared by every QtSound, made on the first play of an
 * existing file and dropped with the application object; a path that is not a file beeps instead.
 * Sound::current and install go through one ServiceSlot, and SilentSound records each play and
 * counts the beeps a missing file would give.
 */
#include "core/platform/sound.h"

#include "core/platform/serviceslot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

// The effect lives until the application object goes away (it must not outlive it).
std::unique_ptr<QSoundEffect> g_effect;

void dropEffect()
{
    g_effect.reset();
}

class QtSound : public Sound {
public:
    bool play(const QString &path, bool loop) override
    {
        // A missing file is not a failure: the caller gets true and a beep.
        if (!QFileInfo(path).isFile()) {
            beep();
            return true;
        }
        if (!QCoreApplication::instance())
            return false;
        if (!g_effect) {
            g_effect = std::make_unique<QSoundEffect>();
            // Registered once, when the effect is made, so the effect is destroyed with the
            // application object.
            qAddPostRoutine(dropEffect);
        }
        // Stopping first ends a looping sound before its source changes.
        g_effect->stop();
        g_effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        g_effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        g_effect->play();
        return true;
    }

    void stop() override
    {
        if (g_effect)
            g_effect->stop();
    }

    void beep() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

ServiceSlot<Sound> g_slot;

} // namespace

Sound &Sound::current()
{
    return g_slot.get<QtSound>();
}

void Sound::install(Sound *sound)
{
    g_slot.install(sound);
}

void beep()
{
    Sound::current().beep();
}

bool SilentSound::play(const QString &path, bool loop)
{
    m_played.append({path, loop});
    if (!QFileInfo(path).isFile())
        ++m_beeps;
    return true;
}

void SilentSound::clear()
{
    m_played.clear();
    m_beeps = 0;
    m_stops = 0;
}
