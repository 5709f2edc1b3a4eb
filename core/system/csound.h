#pragma once

#include <QString>

// Plays wave files through the Sound service.
class cSound {
public:
    enum PlayOptions : qint32 { SND_ASYNC = 1, SND_LOOP = 8 };

    // Only SND_ASYNC and SND_LOOP are accepted; any other option plays nothing and gives
    // false. Otherwise whether the sound service accepted the request.
    bool PlayWav(const QString &wavpath, qint32 PlayOpts);
    bool operator()(const QString &wavpath, qint32 PlayOpts) { return PlayWav(wavpath, PlayOpts); }
};
