// The grammar service's replies: the XML reply of errors and the JSONP sample of the fourth
// provider. Properties: reading ends on any bytes; every error read has a type code from -1
// to 4; taking bracketed chunks off a text always uses it up.

#include "fuzzsupport.h"

#include "core/platform/vb/vberror.h"
#include "spelling/engine/providers/grammar/atdreply.h"
#include "spelling/engine/providers/ginger/gingerreply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    if (size > 0 && data[0] % 2 == 0) {
        QVector<AtdReply::Error> errors;
        AtdReply::parse(QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1), errors);
        for (const AtdReply::Error &e : errors) {
            const qint32 code = AtdReply::typeCode(e.type);
            FUZZ_CHECK(code >= -1 && code <= 4);
        }
        return 0;
    }
    FuzzSupport::Input in(data, size);
    in.byte();
    QString text = in.text();
    GingerReply::getQuotedString(text);
    try {
        GingerReply::parseGinger(text);
    } catch (const VbError &) {
    }
    while (!text.isEmpty()) {
        const qsizetype before = text.size();
        GingerReply::getChunk(text);
        FUZZ_CHECK(text.size() < before); // so the loop ends within the text's length
    }
    return 0;
}
