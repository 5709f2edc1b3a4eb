#include "powerbuttons/engine/circularreference.h"

#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/vb/vbconvert.h"

#include <QSet>

namespace CircularReference {

namespace {

const QString kPBTool = QStringLiteral("pbPBT");
const QString kContains = QStringLiteral(", which contains PowerButton ");

// The "PowerButton" value of the first "pbPBT" action of the button, or nothing.
bool firstTarget(int number, QString &value)
{
    const CPowerButtonPtr button = gPowerButtons.Item(number);
    if (!button)
        return false;
    for (qint32 i = 1; i <= button->Count(); ++i) {
        const CActionPtr action = button->Item(i);
        if (action && action->Tool() && action->Tool()->Token() == kPBTool) {
            value = action->Param(QStringLiteral("PowerButton"));
            return true;
        }
    }
    return false;
}

} // namespace

int buttonNumber(const QString &value)
{
    try {
        const qint32 number = Vb::CLng(Vb::CDbl(value));
        return number >= 1 && number <= PowerButtonCount ? number : 0;
    } catch (const VbError &) {
        return 0;
    }
}

Result check(const QString &target, int thisNumber, const QString &message)
{
    Result result;
    int number = buttonNumber(target);
    if (number == 0) {
        result.kind = Result::NoSuchButton;
        result.message = Gen_Procs::fnMsg(QStringLiteral("There is no PowerButton %0 (PowerButtons are numbered 1 to %1)"),
                                          {target, QString::number(PowerButtonCount)});
        return result;
    }
    result.message = message;
    if (number == thisNumber) {
        result.kind = Result::Cycle;
        return result;
    }
    QString chain;
    QSet<int> visited;
    // Ends at a button without a "pbPBT" action, at a broken reference (running it reports
    // that) or at a button seen before (a loop of other buttons never reaches this one).
    while (!visited.contains(number)) {
        visited.insert(number);
        QString value;
        if (!firstTarget(number, value))
            break;
        const int next = buttonNumber(value);
        if (next == 0)
            break;
        chain += kContains + QString::number(number);
        if (next == thisNumber) {
            result.message += chain + kContains + QString::number(next);
            result.kind = Result::Cycle;
            break;
        }
        number = next;
    }
    return result;
}

} // namespace CircularReference
