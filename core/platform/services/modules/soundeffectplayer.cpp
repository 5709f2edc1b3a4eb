// The sound module: plays wave files through QSoundEffect. Built as a module of its own and
// loaded by the sound service when a sound is first played.
#include "core/platform/services/soundplayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class SoundEffectPlayer : public SoundPlayer {
public:
    void play(const QString &path, bool loop) override
    {
        m_effect.stop();
        m_effect.setSource(QUrl::fromLocalFile(path));
        m_effect.setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        m_effect.play();
    }

    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundPlayer *murvane_create_sound_player()
{
    return new SoundEffectPlayer;
}
