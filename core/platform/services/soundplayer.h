#pragma once

#include <QString>

// What the sound module (core/platform/services/modules/soundeffectplayer.cpp, built as the module
// "murvane-sound" beside the program) gives the sound service: a player of wave files over
// QSoundEffect. The program loads the module when a sound is first played, so that it starts
// without the multimedia libraries.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file (an absolute path) once or in a loop, stopping what played before.
    virtual void play(const QString &path, bool loop) = 0;
    virtual void stop() = 0;
};

// The module's one entry: a new player, owned by the caller.
extern "C" {
using CreateSoundPlayer = SoundPlayer *(*)();
}
#define MURVANE_SOUND_PLAYER_ENTRY "murvane_create_sound_player"
