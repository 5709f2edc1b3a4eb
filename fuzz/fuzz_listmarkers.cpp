// List numbers and list markers. Properties: a marker found lies inside its line; a marker is
// exactly as wide as asked (or ends in a tab); the Roman numerals of 1 to 3999 read back as Roman numerals.

#include "fuzzsupport.h"

#include "texttools/engine/listnumbers.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const qint64 n = qint64(in.number(0, 65535)) * (in.flag() ? -1 : 1) * (in.flag() ? 70000 : 1);
    const int style = in.number(-1, 6);
    const int punctuation = in.number(-1, 4);
    const int width = in.number(-2, 300);
    const bool tab = in.flag();
    const QString text = in.text();

    const QString marker = ListNumbers::numlistFormatNumber(n, style, punctuation, tab, width);
    if (!tab)
        FUZZ_CHECK(marker.size() == qBound(0, width, ListNumbers::MaxPadWidth));
    else
        FUZZ_CHECK(marker.endsWith(u'\t'));
    ListNumbers::fnLetters(n);
    const QString roman = ListNumbers::fnRoman(n);
    if (n >= 1 && n <= 3999)
        FUZZ_CHECK(ListNumbers::isRomanNumeral(roman));

    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        QString number;
        int position = 0;
        float confidence = 0;
        if (ListNumbers::isListNumber(lines[i], number, position, confidence))
            FUZZ_CHECK(position >= 1 && position <= lines[i].size() + 1);
        number.clear();
        position = 0;
        if (ListNumbers::isRomanListNumber(lines[i], number, position, confidence))
            FUZZ_CHECK(position >= 1 && position <= lines[i].size() + 1);
        position = 0;
        ListNumbers::isRomanInContext(lines, i, position);
        ListNumbers::isRomanNumeral(lines[i]);
    }
    return 0;
}
