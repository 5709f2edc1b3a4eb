#pragma once

#include <QString>
#include <QStringList>

// Sound output: wave files and the system beep. The real service plays through
// QSoundEffect (made when a sound is first played); tests install a SilentSound.
class Sound {
public:
    virtual ~Sound() = default;

    // Plays a wave file, once (asynchronously) or in a loop. A file that cannot be found
    // gives the beep instead. Returns whether the request was accepted.
    virtual bool play(const QString &path, bool loop) = 0;
    // Stops a sound started by play().
    virtual void stop() = 0;
    virtual void beep() = 0;

    // The installed service, or the real one when none is installed.
    static Sound &current();
    // Installs a service (not owned); nullptr puts back the real one.
    static void install(Sound *sound);
};

// Shorthand for Sound::current().beep().
void beep();

// Plays nothing; remembers what it was asked.
class SilentSound : public Sound {
public:
    struct Played {
        QString path;
        bool loop;
    };

    bool play(const QString &path, bool loop) override;
    void stop() override { ++m_stops; }
    void beep() override { ++m_beeps; }

    const QVector<Played> &played() const { return m_played; }
    int beeps() const { return m_beeps; }
    int stops() const { return m_stops; }
    void clear();

private:
    QVector<Played> m_played;
    int m_beeps = 0;
    int m_stops = 0;
};

// Installs a SilentSound for the lifetime of the object.
class ScopedSilentSound : public SilentSound {
public:
    ScopedSilentSound() { Sound::install(this); }
    ~ScopedSilentSound() override { Sound::install(nullptr); }
};
