/*
 * QtSound plays wave files through a module loaded once from the program folder and falls back to
 * the system beep. The player is owned here and is dropped through a post routine when the
 * application object is destroyed. SilentSound records requests and beeps, and current() returns
 * whichever service is installed.
 */
#include "core/platform/services/sound.h"

#include "core/platform/apppaths.h"
#include "core/platform/serviceslot.h"
#include "core/platform/services/soundplayer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <memory>

namespace {

// The player lives until the application object goes away (it must not outlive it).
std::unique_ptr<SoundPlayer> g_player;
// Set before the first attempt, so a failed load is never retried and every later play beeps.
bool g_loadTried = false;

void dropPlayer()
{
    g_player.reset();
}

// Loads the sound module from the program folder once; nullptr when it cannot be loaded.
SoundPlayer *player()
{
    if (!g_loadTried) {
        g_loadTried = true;
        QLibrary module(AppPaths::programDir() + QStringLiteral("/murvane-sound"));
        // resolve() loads the library and returns null when either the library or the entry is
        // missing.
        const auto create = reinterpret_cast<CreateSoundPlayer>(module.resolve(MURVANE_SOUND_PLAYER_ENTRY));
        if (create) {
            g_player.reset(create());
            // Registered only when a player exists, so dropPlayer() runs while the application
            // object is being torn down.
            qAddPostRoutine(dropPlayer);
        }
    }
    return g_player.get();
}

class QtSound : public Sound {
public:
    bool play(const QString &path, bool loop) override
    {
        // A missing file still counts as accepted.
        if (!QFileInfo(path).isFile()) {
            beep();
            return true;
        }
        // Without an application object nothing is loaded and the request is refused.
        if (!QCoreApplication::instance())
            return false;
        SoundPlayer *p = player();
        if (!p) {
            beep();
            return true;
        }
        // SoundPlayer expects an absolute path.
        p->play(QFileInfo(path).absoluteFilePath(), loop);
        return true;
    }

    void stop() override
    {
        // Never loads the module; before any successful play there is nothing to stop.
        if (g_player)
            g_player->stop();
    }

    void beep() override
    {
        // Beeps only under a QApplication, not a bare QCoreApplication or none.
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
    // Counts the beep that a missing file stands for, as QtSound would make.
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
