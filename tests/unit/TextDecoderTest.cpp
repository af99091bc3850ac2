// Telling a file's encoding from its bytes, decoding to code page 936, and the line rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/Headless.h"
#include "text/FileText.h"
#include "text/TextDecoder.h"

using namespace vorlane;

namespace {

// Low byte first and no mark, so 深 (U+6DF1) becomes F1 6D. Units are copied one by one without
// pairing surrogates, which lets the lone surrogate case below reach the decoder intact.
std::string Utf16Le(const std::u16string& text)
{
    std::string out;
    for (char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Lets a failed comparison print the encoding's name instead of a number. A value outside the four
// gives "?".
const char* Name(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Ansi: return "Ansi";
    case TextEncoding::Utf8: return "Utf8";
    case TextEncoding::Utf16Le: return "Utf16Le";
    case TextEncoding::Utf16Be: return "Utf16Be";
    }
    return "?";
}

}  // namespace

TEST(TextDecoderTest, KindOfAWholeFile)
{
    std::string gbkRecords;  // 8-bit text with a zero byte in record 4
    for (int i = 0; i < 40; ++i)
        gbkRecords += std::to_string(1200 + i) + (i == 3 ? std::string(" 砂\0岩\n", 7) : " 泥岩\n");
    struct Case { const char* what; std::string bytes; TextEncoding kind; std::size_t mark; };
    const Case cases[] = {
        {"empty", "", TextEncoding::Ansi, 0},
        {"UTF-8 mark", "\xEF\xBB\xBF" "GR", TextEncoding::Utf8, 3},
        {"UTF-16 LE mark", "\xFF\xFE" "G\0", TextEncoding::Utf16Le, 2},
        {"UTF-16 BE mark", "\xFE\xFF\0G", TextEncoding::Utf16Be, 2},
        {"three long characters", u8"GR 深度声", TextEncoding::Utf8, 0},
        {"one Chinese name of two characters", u8"DEPTH,伽马,GR\n1,2,3\n", TextEncoding::Utf8, 0},
        {"one character of three bytes", u8"DEPTH GR 煤\n", TextEncoding::Utf8, 0},
        {"four-byte characters are no evidence", u8"😀😀😀", TextEncoding::Ansi, 0},
        {"two-byte characters are no evidence", u8"ºńºńºńºń", TextEncoding::Ansi, 0},
        // code page 936 words that are valid UTF-8: two-byte sequences only
        {"GBK words valid as UTF-8", "DEPTH,煤,细砂,磨圆,郑,谢,石\n", TextEncoding::Ansi, 0},
        {"one bad byte", u8"深度声波" "\xFF", TextEncoding::Ansi, 0},
        {"cut short at the end", std::string(u8"深度声波").substr(0, 11), TextEncoding::Ansi, 0},
        {"overlong forms", "\xE0\x80\x80\xE0\x80\x80\xE0\x80\x80", TextEncoding::Ansi, 0},
        {"encoded surrogates", "\xED\xA0\x80\xED\xA0\x80\xED\xA0\x80", TextEncoding::Ansi, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80\xF4\x90\x80\x80\xF4\x90\x80\x80", TextEncoding::Ansi, 0},
        {"GBK", "深度 声波时差 密度 伽马", TextEncoding::Ansi, 0},
        {"GBK with a zero byte", gbkRecords, TextEncoding::Ansi, 0},
        {"UTF-16 LE without a mark", Utf16Le(u"DEPTH GR\r\n1200 5\r\n"), TextEncoding::Utf16Le, 0},
        {"UTF-16 LE of mostly Chinese", Utf16Le(u"深度 声波时差 密度 伽马\r\n"), TextEncoding::Utf16Le, 0},
        {"UTF-16 BE without a mark", std::string("\0D\0E\0P\0T\0H", 10), TextEncoding::Utf16Be, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextKind kind = DetectTextKind(c.bytes.data(), c.bytes.size());
        EXPECT_STREQ(Name(kind.encoding), Name(c.kind));
        EXPECT_EQ(kind.markBytes, c.mark);
    }
}

TEST(TextDecoderTest, Utf8EvidenceReadsCharactersSplitOverBlocks)
{
    const std::string text = std::string(1000, 'a') + u8"深度声波" + std::string(1000, 'b');
    Utf8Evidence evidence;
    // One byte per call puts every block boundary inside or beside a character, so the state of an
    // unfinished sequence has to survive from call to call.
    for (char c : text)
        evidence.Feed(&c, 1);
    EXPECT_TRUE(evidence.IsUtf8());
    Utf8Evidence cut;
    cut.Feed(text.data(), 1002);  // inside the first character, and nothing after it
    EXPECT_FALSE(cut.IsUtf8());
}

TEST(TextDecoderTest, DecodingGivesCodePage936AndQuestionMarks)
{
    struct Case { const char* what; TextKind kind; std::string bytes; std::string ansi; };
    // The kind is given, not detected, and its mark bytes are skipped. A broken sequence costs one
    // question mark and does not swallow the next byte: E6 B7 then A gives "?A". Those literals
    // are split because a hex escape would otherwise take the A as another digit.
    const Case cases[] = {
        {"UTF-8", {TextEncoding::Utf8, 3}, "\xEF\xBB\xBF" + std::string(u8"深度 €"), "深度 \x80"},
        {"cut short, then ASCII", {TextEncoding::Utf8, 0}, "\xE6\xB7" "A", "?A"},
        {"UTF-16 odd last byte", {TextEncoding::Utf16Le, 0}, Utf16Le(u"GR") + "x", "GR?"},
        {"lone surrogates", {TextEncoding::Utf16Le, 0}, Utf16Le(u"\xD800" "A\xDC00"), "?A?"},
        {"ANSI as it stands", {TextEncoding::Ansi, 0}, "深度\xFF", "深度\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text already in the output shows that decoding appends and does not overwrite.
        std::string out = "x";
        ASSERT_TRUE(DecodeToAnsi(c.kind, c.bytes.data(), c.bytes.size(), out));
        EXPECT_EQ(out, "x" + c.ansi);
    }
}

TEST(TextDecoderTest, ALongTextIsConvertedWhole)
{
    std::u16string wide;
    // 200,000 units in all, so a conversion done in pieces must join them without loss. À has no
    // place in code page 936 and turns into a question mark each time.
    for (int i = 0; i < 50000; ++i)
        wide += u"深度À\n";
    std::string out;
    const std::string bytes = Utf16Le(wide);
    ASSERT_TRUE(DecodeToAnsi({TextEncoding::Utf16Le, 0}, bytes.data(), bytes.size(), out));
    std::string expected;
    for (int i = 0; i < 50000; ++i)
        expected += "深度?\n";
    EXPECT_EQ(out, expected);
}

TEST(TextDecoderTest, FailedConversionLeavesTheText)
{
    headless::FailAlways(headless::Fault::TextConversion);
    CString text = "\xEF\xBB\xBF" "GR\n";
    EXPECT_FALSE(DecodeFileText(text));
    EXPECT_EQ(text, "\xEF\xBB\xBF" "GR\n");
    CString plain = "GR\n";
    EXPECT_TRUE(DecodeFileText(plain));  // 8-bit text needs no conversion
    headless::Reset();
}

TEST(FileTextTest, LineEndsAndZeroBytes)
{
    struct Case { std::string text; bool crLf; std::string out; };
    // With the flag set a lone LF gains a CR, while an existing CR LF is not doubled. A zero byte
    // drops the rest of its line but not the line end: "a", zero, "x", CR LF becomes "a", CR LF.
    const Case cases[] = {
        {"a\nb\r\nc", false, "a\nb\r\nc"},                 // 8-bit line ends stay
        {"a\nb\r\nc\n", true, "a\r\nb\r\nc\r\n"},
        {"a\rb\r", false, "a\r\nb\r\n"},                   // no LF anywhere: lines end at CR
        {"\r\r", false, "\r\n\r\n"},
        {"a\rb\n", false, "a\rb\n"},                       // with an LF a CR is a byte of its line
        {std::string("a\0x\r\nb\0\nc\0", 11), false, "a\r\nb\n" "c"},
        {std::string("a\0x\rb\r", 6), false, "a\r\nb\r\n"},
        {std::string("\0\0\n", 3), true, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        CString text(c.text);
        NormaliseLines(text, c.crLf);
        EXPECT_EQ(text.str(), c.out);
    }
}

// The imports that read a file straight into the clipboard's block keep its bytes exactly when
// this says so.
TEST(FileTextTest, TextThatDecodesToItself)
{
    struct Case { std::string bytes; bool itself; };
    // A false case needs just one reason: lines ending at CR, a zero byte, a mark, or evidence of
    // UTF-8 or UTF-16.
    const Case cases[] = {
        {"DEPTH GR\n1 2\r\n\xC9\xEE\xB6\xC8\n", true},   // 8-bit, LF and CR LF
        {"a\rb\n", true},                                 // a CR inside a line
        {"a\rb\r", false},                                // lines that end at CR
        {std::string("a\0b\n", 4), false},
        {"\xEF\xBB\xBF" "GR\n", false},
        {u8"深度 声波 密度 伽马\n", false},               // UTF-8 by its evidence
        {std::string("G\0R\0\n\0", 6), false},            // UTF-16 without a mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(DecodesToItself(c.bytes.data(), c.bytes.size()), c.itself);
        CString text(c.bytes);
        ASSERT_TRUE(DecodeFileText(text));
        // Holds the prediction against a real decode in both directions: true must leave every
        // byte alone, and false must go with an actual change.
        EXPECT_EQ(text.str() == c.bytes, c.itself);
    }
}
