#pragma once

#include "core/platform/files/folderlock.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another program that holds the lock of a file's folder for a while, as a second Murvane
// does while it writes the file: taken when one is made, let go after ms. What the file
// held just before the lock was let go tells whether a write of this program waited for it.
class HeldLock {
public:
    HeldLock(const QString &file, int ms)
        : m_file(file)
    {
        m_thread = std::thread([this, ms] {
            const FolderLock lock(m_file);
            {
                std::lock_guard<std::mutex> guard(m_mutex);
                m_held = lock.held();
                m_taken = true;
            }
            m_changed.notify_all();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            QFile file(m_file);
            m_atRelease = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
        });
        std::unique_lock<std::mutex> guard(m_mutex);
        m_changed.wait(guard, [this] { return m_taken; });
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    bool held() const { return m_held; }
    // Waits until the lock was let go; the file's bytes just before.
    QByteArray atRelease()
    {
        release();
        return m_atRelease;
    }

private:
    void release()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    QString m_file;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_taken = false;
    bool m_held = false;
    QByteArray m_atRelease;
};
