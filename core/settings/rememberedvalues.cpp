/*
 * Reads window settings through Settings::get with a default, converting numbers and truth values
 * with the Vb conversions. The default is used when a conversion throws or, for numbers, when the
 * result lies outside low..high. Each such fallback is reported through Gen_Procs::reportError
 * only the first time its key is seen in the run. A process-wide set of keys, also consulted by
 * StoredButtonReader through firstReport, drops the repeats until resetReported clears it.
 */
#include "core/settings/rememberedvalues.h"

#include "core/gen_procs.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"

#include <QSet>

namespace RememberedValues {

namespace {

QSet<QString> &reported()
{
    // A function-local static, created on first use and kept for the whole run.
    static QSet<QString> done;
    return done;
}

} // namespace

QString text(const QString &section, const QString &key, const QString &defaultValue)
{
    return Settings::get(section, key, defaultValue);
}

void reportUnusable(const QString &window, const QString &section, const QString &key, const QString &stored,
                    const QString &defaultText, int number)
{
    // The window is passed as module and "Form_Load" as procedure.
    reportUnusable(window, QStringLiteral("Form_Load"), section, key, stored, defaultText, number);
}

void reportUnusable(const QString &module, const QString &procedure, const QString &section, const QString &key,
                    const QString &stored, const QString &defaultText, int number)
{
    const QString where = section + QLatin1Char('\\') + key;
    const QString reason = number == Vb::errTypeMismatch ? QStringLiteral("which does not convert")
                                                         : QStringLiteral("which is out of range");
    const QString description = QStringLiteral("%1 (%2 holds \"%3\", %4; %5 is used)")
                                    .arg(Vb::errorText(number), where, stored, reason, defaultText);
    // The key is section, backslash, key, NUL, stored value, the same form StoredButtonReader uses
    // for its notes, so a bad value at one place is reported once across both.
    reportOnce(where + QChar(0) + stored, module, procedure, description, number);
}

void reportOnce(const QString &key, const QString &module, const QString &procedure, const QString &description,
                int number)
{
    if (firstReport(key))
        Gen_Procs::reportError(module, procedure, description, number);
}

bool firstReport(const QString &key)
{
    if (reported().contains(key))
        return false;
    reported().insert(key);
    return true;
}

qint32 number(const QString &window, const QString &section, const QString &key, qint32 defaultValue,
              qint32 low, qint32 high)
{
    // The default is passed as text, so a missing value converts to the default itself.
    const QString stored = Settings::get(section, key, QString::number(defaultValue));
    qint32 value = 0;
    try {
        value = Vb::CLng(stored);
    } catch (const VbError &e) {
        reportUnusable(window, section, key, stored, QString::number(defaultValue), e.number);
        return defaultValue;
    }
    // For example, with low 0 and high 10, a stored "12" is reported as errInvalidPropertyValue
    // (read as "out of range") and the default is returned.
    if (value < low || value > high) {
        reportUnusable(window, section, key, stored, QString::number(defaultValue), Vb::errInvalidPropertyValue);
        return defaultValue;
    }
    return value;
}

bool boolean(const QString &window, const QString &section, const QString &key, bool defaultValue)
{
    const QString def = defaultValue ? QStringLiteral("True") : QStringLiteral("False");
    const QString stored = Settings::get(section, key, def);
    try {
        return Vb::CBool(stored);
    } catch (const VbError &) {
        // Any VbError from CBool is reported as a type mismatch, whatever its own number.
        reportUnusable(window, section, key, stored, def, Vb::errTypeMismatch);
        return defaultValue;
    }
}

void resetReported()
{
    reported().clear();
}

} // namespace RememberedValues
