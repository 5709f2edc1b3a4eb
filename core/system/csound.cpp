/*
 * Forwards wave playback to the Sound service, looping only for SND_LOOP, through the shared
 * gSoundPlayer.
 */
#include "core/system/csound.h"

#include "core/globals.h"
#include "core/platform/services/sound.h"

cSound gSoundPlayer;

bool cSound::PlayWav(const QString &wavpath, qint32 PlayOpts)
{
    if (PlayOpts != SND_ASYNC && PlayOpts != SND_LOOP)
        return false;
    return Sound::current().play(wavpath, PlayOpts == SND_LOOP);
}
