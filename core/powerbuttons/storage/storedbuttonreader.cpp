/*
 * Reads one PowerButton's stored values from the settings store, from the button's section or an
 * action's sub-section, as text, a double, a 32-bit whole number or a bool. A missing value gives
 * std::nullopt. A value the store does not hold as text, or whose Vb conversion throws VbError, is
 * recorded as a Note and replaced by the caller's default. report() walks the notes in order and
 * skips those whose onceKey RememberedValues::firstReport has already seen this run. It sends the
 * rest as one multi-line report through Gen_Procs::reportError, so it shows only what the reads
 * noted before it is called.
 */
#include "core/powerbuttons/storage/storedbuttonreader.h"

#include "core/gen_procs.h"
#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"

namespace {

QString quoted(const QString &text)
{
    // Wraps the text in double quotes for the note phrases, so abc reads as "abc".
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString boolText(bool value)
{
    // The text form in which a bool default is named in a note's "is used" part.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// The reports use whatever name is current when report() runs: newButtonName() until setButtonName
// replaces it.
StoredButtonReader::StoredButtonReader(qint32 buttonNumber)
    : m_buttonNumber(buttonNumber), m_section(CPowerButtonMethods::buttonSection(buttonNumber)),
      m_buttonName(CPowerButton::newButtonName())
{
}

QString StoredButtonReader::sectionOf(const Place &at) const
{
    // An empty subSection means the button's own section; otherwise the two are joined with a
    // backslash, so section S with sub-section X gives "S\X".
    return at.subSection.isEmpty() ? m_section : m_section + QLatin1Char('\\') + at.subSection;
}

std::optional<QString> StoredButtonReader::stored(const QString &key, const Place &at) const
{
    const SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    const QString section = sectionOf(at);
    // contains is checked first so that a missing key gives std::nullopt instead of whatever get
    // returns for it.
    if (!store.contains(app, section, key))
        return std::nullopt;
    return store.get(app, section, key);
}

std::optional<QString> StoredButtonReader::text(const QString &key, const QString &defaultValue, const Place &at)
{
    const std::optional<QString> value = stored(key, at);
    if (!value)
        return std::nullopt;
    // The onceKey ends in "not text" rather than in the stored value, so this note for a key at
    // one section is shown at most once per run, whatever the value. The note carries
    // errTypeMismatch.
    if (!SettingsStore::instance().holdsText(Settings::appName(), sectionOf(at), key)) {
        m_notes.append({sectionOf(at) + QLatin1Char('\\') + key + QChar(0) + QStringLiteral("not text"), at.action, key,
                        QStringLiteral("does not hold text; ") + quoted(defaultValue) + QStringLiteral(" is used"),
                        Vb::errTypeMismatch});
        return defaultValue;
    }
    return value;
}

template <class T, class Convert>
std::optional<T> StoredButtonReader::converted(const QString &key, T defaultValue, const QString &used, const Place &at,
                                               Convert convert)
{
    const std::optional<QString> value = stored(key, at);
    if (!value)
        return std::nullopt;
    // Only VbError is caught; any other exception from the conversion leaves this method.
    try {
        return convert(*value);
    } catch (const VbError &e) {
        // e.number picks the reason that noteNumber writes.
        noteNumber(key, *value, used, e.number, at);
        return defaultValue;
    }
}

std::optional<double> StoredButtonReader::number(const QString &key, double defaultValue, const Place &at)
{
    return converted(key, defaultValue, Vb::str(defaultValue), at, [](const QString &v) { return Vb::CDbl(v); });
}

std::optional<qint32> StoredButtonReader::whole(const QString &key, qint32 defaultValue, const Place &at)
{
    return converted(key, defaultValue, QString::number(defaultValue), at, [](const QString &v) { return Vb::CLng(v); });
}

std::optional<bool> StoredButtonReader::truth(const QString &key, bool defaultValue, const Place &at)
{
    return converted(key, defaultValue, boolText(defaultValue), at, [](const QString &v) { return Vb::CBool(v); });
}

void StoredButtonReader::noteNumber(const QString &key, const QString &stored, const QString &used, int number,
                                    const Place &at)
{
    // errTypeMismatch reads as "does not convert"; every other error number reads as "out of
    // range".
    noteUnusable(key, stored,
                 number == Vb::errTypeMismatch ? QStringLiteral("which does not convert")
                                               : QStringLiteral("which is out of range"),
                 used, number, at);
}

void StoredButtonReader::noteUnusable(const QString &key, const QString &stored, const QString &reason,
                                      const QString &used, int number, const Place &at)
{
    // The onceKey is section, backslash, key, a NUL separator, then the stored value. The same bad
    // value at one place is reported once per run, while a different bad value there is reported
    // again. The phrase reads, for example, holds "x", which does not convert; 5 is used.
    m_notes.append({sectionOf(at) + QLatin1Char('\\') + key + QChar(0) + stored, at.action, key,
                    QStringLiteral("holds ") + quoted(stored) + QStringLiteral(", ") + reason + QStringLiteral("; ") + used
                        + QStringLiteral(" is used"),
                    number});
}

void StoredButtonReader::noteTooManyActions(qsizetype count)
{
    Note note;
    // The count is part of the onceKey, so a button whose action count changes is reported again.
    note.onceKey = m_section + QChar(0) + QStringLiteral("actions ") + QString::number(count);
    note.phrase = QStringLiteral("has ") + Vb::formatThousands(double(count)) + QStringLiteral(" actions, more than the ")
                  + QString::number(CPowerButton::MaxActions)
                  + QStringLiteral(" a PowerButton holds; the first ") + QString::number(CPowerButton::MaxActions)
                  + QStringLiteral(" are kept");
    note.number = Vb::errInvalidCall;
    // With plain set, report() prints the phrase right after the button, with no error text,
    // action or key, and isNoted ignores the note.
    note.plain = true;
    m_notes.append(note);
}

bool StoredButtonReader::isNoted(const QString &key, const Place &at) const
{
    for (const Note &note : m_notes) {
        // Matches on action and key only. Notes from text() and noteUnusable count, but plain
        // notes do not.
        if (!note.plain && note.action == at.action && note.key == key)
            return true;
    }
    return false;
}

void StoredButtonReader::report(const QString &module, const QString &procedure) const
{
    // One report for the button; every line but the last carries its own error number,
    // the reporter adds the last one's.
    QStringList lines;
    // Holds the error number of the note behind the line last added.
    int number = 0;
    for (const Note &note : m_notes) {
        // firstReport also records the key, so a later report() from this or another reader stays
        // silent for the same onceKey.
        if (!RememberedValues::firstReport(note.onceKey))
            continue;
        // A line gets its error number only once another line follows it. With notes numbered 13
        // then 6, the first line ends in " (error 13)" and 6 goes to reportError.
        if (!lines.isEmpty())
            lines.last() += QStringLiteral(" (error ") + QString::number(number) + QLatin1Char(')');
        QString button = QStringLiteral("PowerButton ") + QString::number(m_buttonNumber) + QStringLiteral(" '")
                         + m_buttonName + QLatin1Char('\'');
        if (note.plain) {
            lines.append(button + QLatin1Char(' ') + note.phrase);
        } else {
            // Action 0 is the button's own section, so no action part is named.
            if (note.action > 0)
                button += QStringLiteral(", action ") + QString::number(note.action);
            // Lines take the form: error text (PowerButton N 'name', action A: key phrase).
            lines.append(Vb::errorText(note.number) + QStringLiteral(" (") + button + QStringLiteral(": ") + note.key
                         + QLatin1Char(' ') + note.phrase + QLatin1Char(')'));
        }
        number = note.number;
    }
    // Lines are joined with CR LF; nothing is reported when there are no notes or all of them were
    // shown before.
    if (!lines.isEmpty())
        Gen_Procs::reportError(module, procedure, lines.join(QStringLiteral("\r\n")), number);
}
