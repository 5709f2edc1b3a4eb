#pragma once

// What every fuzz target shares: the program's services set up for a run without windows,
// options and texts read from the fuzzer's bytes, and the check of a property.

#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/regex/vbregexp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property that failed: reported and the run ends (libFuzzer keeps the input).
[[noreturn]] inline void fuzzFailed(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFailed(#condition, __FILE__, __LINE__);                                            \
    } while (false)

namespace FuzzSupport {

// Message boxes answer OK at once; settings live in a folder of their own; matching has a
// short budget so that a slow pattern costs a fifth of a second, not one and a half.
inline void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    qputenv("MURVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", dir.path().toLocal8Bit());
    SettingsStore::instance().reload();
    static ScriptedMessageService messages;
    MessageService::install(&messages);
    VbRegExp::Budget::setLimit(200);
}

// The fuzzer's bytes read front to back: options first, then texts.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool flag() { return byte() & 1; }
    // A number from lo to hi.
    int number(int lo, int hi) { return lo + int((uint32_t(byte()) << 8 | byte()) % uint32_t(hi - lo + 1)); }

    // A text of at most max characters: plain ASCII bytes stand for themselves (controls, CR,
    // LF and tab included); the others pick from characters that the tools treat specially
    // (no-break space, quotes, bullets, letters beyond ASCII, lone and paired surrogates).
    QString text(size_t max = size_t(-1))
    {
        static const char16_t special[32] = {0x00A0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x00B7, 0x00E9,
                                             0x00C9, 0x00DF, 0x0160, 0x0178, 0x0131, 0x03A3, 0x0416, 0xD800,
                                             0xDC00, 0xD83D, 0xDE00, 0xFFFD, 0x2013, 0x2014, 0x00BF, 0x00A1,
                                             0x2026, 0x00AB, 0x00BB, 0x0009, 0x000D, 0x000A, 0x0000, 0x00AD};
        QString out;
        while (m_at < m_size && size_t(out.size()) < max) {
            const uint8_t b = m_data[m_at++];
            if (b == 0xFF)
                break; // ends this text, the next one follows
            out += QChar(b < 0x80 ? char16_t(b) : special[b & 31]);
        }
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The text as the text view holds it: every line break CR LF.
inline QString asView(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace FuzzSupport
