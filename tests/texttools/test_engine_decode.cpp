/*
 * Checks the engine's decoding and clean-up members: typographic characters to plain ones and
 * back, URL and HTML decoding, line-end normalising and stripping of mail quote markers. Each data
 * row gives an input and its expected output. Where the engine may warn, ScopedScriptedMessages
 * records every message shown, so the test can assert the count, title, icon and text. The URL
 * rows pin down a mixed decoder: a run of escapes that forms valid UTF-8 is read as UTF-8, and
 * every other escape byte is read as Windows-1252.
 */
#include "enginetestsupport.h"

#include "core/platform/messages/messageservice.h"

class TestEngineDecode : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;

private slots:
    void plainChars()
    {
        // Curly double quotes become straight ones and the ellipsis becomes three dots, so the
        // output is longer than the input.
        const QString in = QString(QChar(0x201C)) + "Hi" + QChar(0x201D) + QChar(0x2026);
        QCOMPARE(tm.PlainChars(in), QString("\"Hi\"..."));
        // Every single-quote-like character and the acute accent become ', the low double quote
        // becomes ", and both dash kinds become a single -.
        const QString all = QString(QChar(0x201A)) + QChar(0x2018) + QChar(0x2019) + QChar(0x201E) + QChar(0x00B4)
            + QChar(0x2013) + QChar(0x2014);
        QCOMPARE(tm.PlainChars(all), QString("'''\"'--"));
    }

    void curlyQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        // An apostrophe inside a word gets the same right single quote as a closing quote.
        QTest::newRow("don't") << "\"Don't\"" << QString::fromUtf16(u"\u201CDon\u2019t\u201D") << "";
        // Two dashes become an en dash, three become an em dash and three dots become an ellipsis.
        QTest::newRow("dashes and dots") << "a -- b --- c ..." << QString::fromUtf16(u"a \u2013 b \u2014 c \u2026") << "";
        // Long runs are taken greedily from the left: four dashes give an em dash plus one dash,
        // and five dots give an ellipsis plus two dots.
        QTest::newRow("long runs") << "a----b.....c" << QString::fromUtf16(u"a\u2014-b\u2026..c") << "";
        // Five dashes split as three then two, giving an em dash followed by an en dash.
        QTest::newRow("five dashes") << "-----" << QString::fromUtf16(u"\u2014\u2013") << "";
        QTest::newRow("single quotes") << "say 'hi' now" << QString::fromUtf16(u"say \u2018hi\u2019 now") << "";
        // With an odd number of double quotes, the last opening quote stays unmatched. The text is
        // still converted, and a warning titled Curly Quotes is shown.
        QTest::newRow("three doubles") << "\"a\" \"b" << QString::fromUtf16(u"\u201Ca\u201D \u201Cb")
                                       << "There appears to be a closing quotes (\") missing";
        QTest::newRow("open single") << "'hello" << QString::fromUtf16(u"\u2018hello")
                                     << "There appears to be a closing single quote (') missing";
    }
    void curlyQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScopedScriptedMessages messages;
        QTEST(tm.CurlyQuotes(text), "expected");
        // An empty message column means the row must show no message at all.
        if (message.isEmpty()) {
            QCOMPARE(messages.shown().size(), 0);
        } else {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().title, QString("Curly Quotes"));
            QCOMPARE(messages.shown().first().icon, Msg::Icon::Exclamation);
            QCOMPARE(messages.lastText(), message);
        }
    }

    void bothQuoteMessages()
    {
        ScopedScriptedMessages messages;
        // With both kinds unmatched, the last message text holds both warnings joined by CRLF, the
        // double-quote warning first.
        tm.CurlyQuotes("\"a 'b");
        QCOMPARE(messages.lastText(), QString("There appears to be a closing quotes (\") missing\r\n"
                                              "There appears to be a closing single quote (') missing"));
    }

    void urlDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Hex digits are accepted in either case, so %2F and %2f both decode to a slash.
        QTest::newRow("escapes") << "a%20b%2Fc%2fd" << "a b/c/d";
        // A percent sign without two hex digits after it stays as literal text.
        QTest::newRow("percent alone") << "100%" << "100%";
        QTest::newRow("one digit") << "%4" << "%4";
        QTest::newRow("not hex") << "%G1" << "%G1";
        // Decoding is a single pass: %25 gives a percent sign, and the 41 after it is not read
        // again.
        QTest::newRow("not decoded twice") << "%2541" << "%41";
        // Bytes outside any UTF-8 run take their Windows-1252 character, as the en dash in the
        // expected value shows.
        QTest::newRow("Windows-1252") << "%E9%96" << QString::fromUtf16(u"\u00E9\u2013");
        // A plus stays a plus and is not turned into a space.
        QTest::newRow("plus stays") << "a+b" << "a+b";
        // %00 is kept as written, so no NUL enters the text.
        QTest::newRow("NUL stays") << "a%00b" << "a%00b";
        // A run of escapes that forms UTF-8 is read as UTF-8; every escape that is no part of
        // a valid sequence keeps its Windows-1252 reading.
        QTest::newRow("UTF-8, two bytes") << "q=%C3%A9" << QString::fromUtf16(u"q=\u00E9");
        QTest::newRow("UTF-8, three bytes") << "%E2%82%AC" << QString::fromUtf16(u"\u20AC");
        QTest::newRow("UTF-8, four bytes") << "%F0%9F%98%80!" << QString::fromUtf16(u"\U0001F600!");
        QTest::newRow("UTF-8, lower-case hex") << "%e2%82%ac" << QString::fromUtf16(u"\u20AC");
        QTest::newRow("UTF-8 beside Windows-1252")
            << "caf%C3%A9 %E9t%E9" << QString::fromUtf16(u"caf\u00E9 \u00E9t\u00E9");
        // After a complete sequence, a further continuation byte stands alone and falls back to
        // Windows-1252.
        QTest::newRow("stray continuation after a sequence") << "%C3%A9%A9" << QString::fromUtf16(u"\u00E9\u00A9");
        QTest::newRow("lead byte before a sequence") << "%C3%C3%A9" << QString::fromUtf16(u"\u00C3\u00E9");
        // A sequence cut short by the end, by a plain character, by a plus or by %00 is not UTF-8,
        // so each of its bytes falls back to Windows-1252.
        QTest::newRow("cut by the end") << "%E2%82" << QString::fromUtf16(u"\u00E2\u201A");
        QTest::newRow("cut by a character") << "%E2%82x%AC" << QString::fromUtf16(u"\u00E2\u201Ax\u00AC");
        QTest::newRow("cut by a plus") << "%C3+%A9" << QString::fromUtf16(u"\u00C3+\u00A9");
        QTest::newRow("cut by NUL") << "%C3%00" << QString::fromUtf16(u"\u00C3%00");
        // Overlong forms, encoded surrogates and values above U+10FFFF are rejected as UTF-8, so
        // every byte falls back one by one.
        QTest::newRow("overlong, two bytes") << "%C0%AF" << QString::fromUtf16(u"\u00C0\u00AF");
        QTest::newRow("overlong, three bytes") << "%E0%80%AF" << QString::fromUtf16(u"\u00E0\u20AC\u00AF");
        QTest::newRow("overlong, four bytes")
            << "%F0%80%80%AF" << QString::fromUtf16(u"\u00F0\u20AC\u20AC\u00AF");
        QTest::newRow("encoded surrogate") << "%ED%A0%80" << QString::fromUtf16(u"\u00ED\u00A0\u20AC");
        QTest::newRow("beyond U+10FFFF") << "%F4%90%80%80" << QString::fromUtf16(u"\u00F4\u0090\u20AC\u20AC");
        // The lowest and highest values of the two-, three- and four-byte lengths are all
        // accepted.
        QTest::newRow("highest and lowest of each length")
            << "%C2%80%DF%BF%E0%A0%80%EF%BF%BF%F0%90%80%80%F4%8F%BF%BF"
            << QString::fromUtf16(u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF");
        // A percent sign produced by %25 starts no escape, so C3 stays text and only %A9 is
        // decoded, on its own.
        QTest::newRow("decoded percent begins no sequence") << "%25C3%A9" << QString::fromUtf16(u"%C3\u00A9");
    }
    void urlDecode()
    {
        QFETCH(QString, text);
        QTEST(tm.URLdecode(text), "expected");
    }

    void htmlDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Decimal, hex and named references decode in one call.
        QTest::newRow("numeric and named") << "&#65;&#x42;&lt;" << "AB<";
        QTest::newRow("nbsp") << "&#160;" << QString(QChar(0xA0));
        // A reference at the very end needs no semicolon.
        QTest::newRow("no semicolon at end") << "&#65" << "A";
        // &# with no digits loses only the &# and keeps the rest.
        QTest::newRow("no digits") << "&#abc" << "abc";
        // Most names match in any case, but dagger and Dagger differ by case, and DAGGER is left
        // as written.
        QTest::newRow("case-free names") << "&AMP;" << "&";
        QTest::newRow("dagger case-sensitive") << "&DAGGER;&dagger;&Dagger;" << QString::fromUtf16(u"&DAGGER;\u2020\u2021");
        // A full-width letter reference yields the plain ASCII letter.
        QTest::newRow("full-width") << "&#65313;" << "A";
        // Other numbers above 255 are written as their decimal value in square brackets, hex
        // references included.
        QTest::newRow("above 255") << "&#8212;" << "[8212]";
        QTest::newRow("hex above 255") << "&#x2014;" << "[8212]";
        // The order of replacement matters. lt and gt are replaced after amp, so a decoded & can
        // form them. quot is replaced before amp, and amp is replaced in a single pass, so neither
        // chains further.
        QTest::newRow("amp chains") << "&amp;lt;" << "<";
        QTest::newRow("quot before amp") << "&amp;quot;" << "&quot;";
        QTest::newRow("amp once") << "&amp;amp;" << "&amp;";
        // Numeric references are decoded before named ones, so &#38; gives an & that then forms
        // &gt;.
        QTest::newRow("numeric then named") << "&#38;gt;" << ">";
        QTest::newRow("all names") << "&quot;&apos;&nbsp;&pound;&euro;&cent;&copy;&trade;&reg;&bull;&mdash;&ndash;"
                                      "&rsquo;&lsquo;&ldquo;&rdquo;&sbquo;&bdquo;"
                                   << QString::fromUtf16(u"\"'\u00A0\u00A3\u20AC\u00A2\u00A9\u2122\u00AE\u2022\u2014\u2013"
                                              u"\u2019\u2018\u201C\u201D\u201A\u201E");
        // A number from the Windows-1252 range takes that character rather than a control code.
        QTest::newRow("Windows-1252 code") << "&#150;" << QString::fromUtf16(u"\u2013");
        // Bad hex digits or a sign are no value, and only the &# prefix is dropped.
        QTest::newRow("bad hex kept") << "&#xZZ;" << "xZZ;";
        QTest::newRow("sign is no digit") << "&#-5;" << "-5;";
        // Digits behind a reference are text, not a second reference.
        QTest::newRow("digits behind") << "&#163;50" << QString::fromUtf16(u"\u00A350");
        // Text behind a decoded reference is not read as a second reference.
        QTest::newRow("x behind") << "&#65;x41;" << "Ax41;";
        // Digits interrupted by a letter form no value, so only the &# is dropped.
        QTest::newRow("no value: text kept") << "&#12a45;" << "12a45;";
        // Huge references do not overflow.
        QTest::newRow("huge decimal") << "&#99999999999;" << "[99999999999]";
        QTest::newRow("huge hex") << "&#xFFFFFFFFFF;" << "[1099511627775]";
        QTest::newRow("very huge hex") << "&#x123456789ABCDEF0123;" << "[x123456789ABCDEF0123]";
        // No NUL enters the text.
        QTest::newRow("NUL") << "a&#0;b" << "a&#0;b";
        QTest::newRow("NUL hex") << "&#x00;" << "&#x00;";
        QTest::newRow("x alone") << "&#x;" << "&#x;";
    }
    void htmlDecode()
    {
        QFETCH(QString, text);
        // HTML decoding never warns, whatever the row.
        ScopedScriptedMessages messages;
        QTEST(tm.HTMLdecode(text), "expected");
        QCOMPARE(messages.shown().size(), 0);
    }

    void regularEol_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Lone LF, lone CR and CRLF all become CRLF, but a final CR is dropped while a final LF is
        // kept.
        QTest::newRow("mixed") << "a\nb\rc\r\nd\r" << "a\r\nb\r\nc\r\nd";
        QTest::newRow("final LF") << "a\n" << "a\r\n";
        // LF followed by CR counts as two line ends, not one.
        QTest::newRow("LF CR") << "a\n\rb" << "a\r\n\r\nb";
        QTest::newRow("empty") << "" << "";
    }
    void regularEol()
    {
        QFETCH(QString, text);
        QTEST(tm.RegularEOL(text), "expected");
    }

    void stripmail()
    {
        // > and | markers at a line start are removed, repeats and the spaces between them
        // included; a > after indentation stays.
        QCOMPARE(tm.Stripmail(crlf({"> > quoted", "| piped", "  > indented", ">>x", ""})),
                 crlf({"quoted", "piped", "  > indented", "x", ""}));
    }
};

// The moc include is required for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestEngineDecode)
#include "test_engine_decode.moc"
