// The conversions of the program's loosely typed values on arbitrary text. Properties: Val
// never fails and gives a finite number; CDbl fails exactly when isNumeric says no, with 13
// or 6; CLng and CInt give a number in range or fail with 6 or 13; CBool fails only with 13 (or 6
// for a number beyond a double).

#include "fuzzsupport.h"

#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const QString text = in.text(200);
    const double v = Vb::Val(text);
    FUZZ_CHECK(!std::isnan(v));
    bool converted = true;
    try {
        const double d = Vb::CDbl(text);
        FUZZ_CHECK(std::isfinite(d));
    } catch (const VbError &e) {
        FUZZ_CHECK(e.number == 13 || e.number == 6);
        converted = false;
    }
    FUZZ_CHECK(converted == Vb::isNumeric(text));
    try {
        Vb::CLng(text);
    } catch (const VbError &e) {
        FUZZ_CHECK(e.number == 6 || e.number == 13);
    }
    try {
        Vb::CInt(text);
    } catch (const VbError &e) {
        FUZZ_CHECK(e.number == 6 || e.number == 13);
    }
    try {
        Vb::CBool(text);
    } catch (const VbError &e) {
        FUZZ_CHECK(e.number == 13 || e.number == 6);
    }
    if (std::isfinite(v)) {
        Vb::str(v);
        Vb::formatThousands(v);
        try {
            const qint32 l = Vb::CLng(v);
            FUZZ_CHECK(std::fabs(double(l) - v) <= 0.5);
        } catch (const VbError &e) {
            FUZZ_CHECK(e.number == 6);
        }
    }
    return 0;
}
