// File texts in UTF-8 and UTF-16, with CR line ends or zero bytes, through every kind of
// import: what reaches the clipboard is the text in the ANSI code page (936), line by line.
#include <string>
#include <vector>

#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CLithoClipboard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// UTF-16 bytes of a text, with or without a byte-order mark.
std::string Utf16(const std::u16string& text, bool bigEndian, bool mark)
{
    std::string out;
    const auto put = [&](char16_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    if (mark)
        put(0xFEFF);
    for (char16_t u : text)
        put(u);
    return out;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";

struct TextCase {
    const char* what;
    std::string bytes;                // the file
    std::string published;            // CF_TEXT afterwards, in code page 936
    std::vector<std::string> texts;   // the core descriptions the kit reader takes from it
};

// Each file holds core records "top bottom description"; the sources' plain literals are
// code page 936, u8 and u literals are UTF-8 and UTF-16.
std::vector<TextCase> TextCases()
{
    const std::u16string wide = u"1200 1210 细砂岩\r\n1210 1215 灰色泥岩\n";
    const std::string ansi = "1200 1210 细砂岩\r\n1210 1215 灰色泥岩\r\n";
    const std::vector<std::string> texts = {"细砂岩", "灰色泥岩"};
    return {
        {"UTF-8 with a mark", kUtf8Mark + u8"1200 1210 细砂岩\r\n1210 1215 灰色泥岩\n", ansi, texts},
        {"UTF-8 without a mark", u8"1200 1210 细砂岩\r\n1210 1215 灰色泥岩\n", ansi, texts},
        {"UTF-16 LE with a mark", Utf16(wide, false, true), ansi, texts},
        {"UTF-16 BE with a mark", Utf16(wide, true, true), ansi, texts},
        {"UTF-16 LE without a mark", Utf16(wide, false, false), ansi, texts},
        {"UTF-16 BE without a mark", Utf16(wide, true, false), ansi, texts},
        {"CR line ends", "1200 1210 SS\r1210 1215 SH\r", "1200 1210 SS\r\n1210 1215 SH\r\n", {"SS", "SH"}},
        // Code page 936 text that is valid UTF-8 too: 水, 煤 and 细砂 are two-byte sequences
        // only, no evidence of UTF-8: it stays as it is.
        {"GBK that is valid UTF-8", "1200 1210 水 煤\n1210 1215 细砂\n", "1200 1210 水 煤\n1210 1215 细砂\n",
         {"水 煤", "细砂"}},
        {"UTF-8 of one Chinese word", u8"1200 1210 泥岩\n1210 1215 SS\n", "1200 1210 泥岩\r\n1210 1215 SS\r\n",
         {"泥岩", "SS"}},
        {"GBK", "1200 1210 细砂岩\n1210 1215 砂岩\n", "1200 1210 细砂岩\n1210 1215 砂岩\n", {"细砂岩", "砂岩"}},
        // À, 한 and 😀 have no form in code page 936 (no best fit: À is not "A"); a byte
        // that is not UTF-8 in a marked file is one "?" too.
        {"characters without a form", kUtf8Mark + u8"1200 1210 À한😀 砂\n1210 1215 \xFF" "x\n",
         "1200 1210 ??? 砂\r\n1210 1215 ?x\r\n", {"??? 砂", "?x"}},
        {"UTF-16 characters without a form", Utf16(u"1200 1210 À😀\n", false, true), "1200 1210 ??\r\n", {"??"}},
        // A zero byte ends its own line's text only, also as the first byte of a line.
        {"zero bytes", std::string("1200 1210 SS\0junk\r\n\0\n1210 1215 SH\n", 34),
         "1200 1210 SS\r\n\n1210 1215 SH\n", {"SS", "SH"}},
        {"zero characters of UTF-16", Utf16(std::u16string(u"1200 1210 SS\0x\n1210 1215 SH\n", 28), false, true),
         "1200 1210 SS\r\n1210 1215 SH\r\n", {"SS", "SH"}},
        {"a mark alone", kUtf8Mark, "", {}},
    };
}

std::vector<std::string> CoreTexts(const CCoreClipbard& core)
{
    std::vector<std::string> out;
    for (const CoreInterval& i : core.m_arrRecords.Items())
        out.push_back(i.text.str());
    return out;
}

}  // namespace

class EncodingScenario : public Scenario {};

TEST_F(EncodingScenario, KitReadersTakeTheTextInTheAnsiCodePage)
{
    auto o = Create("Vorlane.CoreData");
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.what);
        host.ClearClipboard();
        ASSERT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("core.txt", c.bytes)), Null()}));
        EXPECT_TRUE(host.TakeMessages().empty());
        auto core = Pasted<CCoreClipbard>(KitKind::Core);
        ASSERT_EQ(core != nullptr, !c.texts.empty());
        if (core) {
            EXPECT_EQ(CoreTexts(*core), c.texts);
        }
    }
}

// A spreadsheet's "Unicode text" export: UTF-16 LE with a mark, tab-separated, CR LF.
TEST_F(EncodingScenario, SpreadsheetUnicodeTextThroughAPlainLoaderAndLoadFwdTxt)
{
    auto litho = Create("Vorlane.LithologyData");
    const std::string lithoText = Utf16(u"1200\t1210\t砂岩\r\n1210\t1215\t泥岩\r\n", false, true);
    ASSERT_TRUE(Method(*litho, "LoadCopy", {S(host.WriteFixture("litho.txt", lithoText)), Null()}));
    auto l = Pasted<CLithoClipboard>(KitKind::Litho);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->m_arrRecords.GetSize(), 2);
    EXPECT_EQ(l->m_arrRecords[0].code, "砂岩");
    EXPECT_EQ(l->m_arrRecords[1].top, 1210.0f);
    EXPECT_EQ(l->m_arrRecords[1].code, "泥岩");

    auto curves = Create("Vorlane.CurveData");
    const std::string fwd = Utf16(u"#DEPTH\tGR\t声波时差\r\n1200\t50\t60\r\n1200.5\t51\t61\r\n", false, true);
    ASSERT_TRUE(Method(*curves, "LoadFwdTxt", {S(host.WriteFixture("fwd.txt", fwd))}));
    ASSERT_EQ(Get(*curves, "CopyCvrNum").AsShort(), 2);
    auto dt = Copied<CCurverClipboard>(*curves, 1, KitKind::Curve);
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->m_strName, "声波时差");
    ASSERT_EQ(dt->m_arrData.GetSize(), 2);
    EXPECT_EQ(dt->m_arrData[1].depth, 1200.5);
    EXPECT_EQ(dt->m_arrData[1].value, 61);
    EXPECT_TRUE(host.TakeMessages().empty());
}

// LoadFwdTxt reads 8-bit files in blocks: the other kinds of text reach it decoded too.
TEST_F(EncodingScenario, ForwardTextOfEveryKind)
{
    const std::string gbk = "#DEPTH 伽马 声波\n1200 1 2\n1201 3 4\n";
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"GBK", gbk},
        {"UTF-8 without a mark", u8"#DEPTH 伽马 声波\n1200 1 2\n1201 3 4\n"},
        {"UTF-8 with a mark", kUtf8Mark + u8"#DEPTH 伽马 声波\r\n1200 1 2\r\n1201 3 4\r\n"},
        {"UTF-16 BE without a mark", Utf16(u"#DEPTH 伽马 声波\n1200 1 2\n1201 3 4\n", true, false)},
        {"CR line ends", "#DEPTH 伽马 声波\r1200 1 2\r1201 3 4\r"},
        {"a zero byte", std::string("#DEPTH 伽马 声波\n1200 1 2\0 9\n1201 3 4\n", 38)},
    };
    auto o = Create("Vorlane.CurveData");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Method(*o, "LoadFwdTxt", {S(host.WriteFixture("fwd.txt", c.bytes))}));
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
        auto gr = Copied<CCurverClipboard>(*o, 0, KitKind::Curve);
        auto dt = Copied<CCurverClipboard>(*o, 1, KitKind::Curve);
        ASSERT_TRUE(gr && dt);
        EXPECT_EQ(gr->m_strName, "伽马");
        EXPECT_EQ(dt->m_strName, "声波");
        ASSERT_EQ(dt->m_arrData.GetSize(), 2);
        EXPECT_EQ(dt->m_arrData[0].value, 2);
        EXPECT_EQ(dt->m_arrData[1].depth, 1201);
        EXPECT_EQ(dt->m_arrData[1].value, 4);
    }
}

class EncodingDialogScenario : public InteractiveScenario {};

// The header scan reads the decoded text: a UTF-16 file's names are offered and named.
TEST_F(EncodingDialogScenario, HeaderOfAUtf16FileNamesTheCurves)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> offered;
    host.AnswerNextDialog([&](DialogUser& u) {
        offered = u.OfferedNames();
        u.PressOK();
    });
    const std::string text = Utf16(u"DEPTH\t伽马\tSP\r\n1200\t50\t60\r\n1201\t51\t61\r\n", true, false);
    ASSERT_TRUE(Method(*o, "Load", {S(host.WriteFixture("curve.txt", text))}));
    EXPECT_EQ(offered, (std::vector<std::string>{"DEPTH", "伽马", "SP"}));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    auto gr = Copied<CCurverClipboard>(*o, 0, KitKind::Curve);
    ASSERT_TRUE(gr);
    EXPECT_EQ(gr->m_strName, "伽马");
    ASSERT_EQ(gr->m_arrData.GetSize(), 2);
    EXPECT_EQ(gr->m_arrData[1].value, 51);
}

// A zero byte in row 3 of 1,000 leaves the other rows to the grid.
TEST_F(EncodingDialogScenario, AZeroByteEndsOnlyItsOwnRow)
{
    std::string text = "DEPTH GR\n";
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(1000 + i) + (i == 2 ? std::string(" 7\0 junk\n", 9) : " 5\n");
    auto o = Create("Vorlane.CurveData");
    int rows = -1;
    std::string cell;
    host.AnswerNextDialog([&](DialogUser& u) {
        rows = u.GridRows();
        cell = u.CellText(1, 3);
        u.PressCancel();
    });
    EXPECT_FALSE(Method(*o, "Load", {S(host.WriteFixture("curve.txt", text))}));
    EXPECT_EQ(rows, 1001);
    EXPECT_EQ(cell, "7");
}

// The same LAS text as UTF-8, UTF-8 with a mark and UTF-16 LE with a mark: one published
// text, "?" for the characters code page 936 lacks (º, ᶟ, ᵌ, ᴬ; it has ń).
TEST_F(EncodingDialogScenario, EncodedLasFilesPublishOneText)
{
    SKIP_WITHOUT_TESTDATA();
    std::vector<std::string> published;
    for (const char* file : {"encodings_utf8.las", "encodings_utf8wbom.las", "encodings_utf16lebom.las"}) {
        auto o = Create("Vorlane.CurveData");
        host.AnswerNextDialog([](DialogUser& u) { u.PressCancel(); });
        EXPECT_FALSE(Method(*o, "Load", {S(host.DataPath(std::string("las/") + file))})) << file;
        published.push_back(ClipText());
        EXPECT_TRUE(host.TakeMessages().empty()) << file;
    }
    EXPECT_EQ(published[1], published[0]);
    EXPECT_EQ(published[2], published[0]);
    EXPECT_NE(published[0].find("~WELL ????ń BLOCK\r\n"), std::string::npos) << published[0];
    EXPECT_NE(published[0].find("\r\n1669.750   123.450 2550.000"), std::string::npos);
}

// The three interactive imports; the raw text stays on the clipboard when the paste dialog
// is cancelled.
TEST_F(EncodingDialogScenario, PublishedTextIsTheConvertedTextAndTheGridGetsEveryLine)
{
    for (const char* progId : {"Vorlane.CurveData", "Vorlane.DiscreteData", "Vorlane.TextLayData"}) {
        auto o = Create(progId);
        for (const TextCase& c : TextCases()) {
            SCOPED_TRACE(std::string(progId) + ": " + c.what);
            host.ClearClipboard();
            int rows = -1;
            host.AnswerNextDialog([&](DialogUser& u) {
                rows = u.GridRows();
                u.PressCancel();
            });
            EXPECT_FALSE(Method(*o, "Load", {S(host.WriteFixture("load.txt", c.bytes))}));
            EXPECT_EQ(ClipText(), c.published);
            EXPECT_EQ(rows, static_cast<int>(c.texts.size()));
            EXPECT_TRUE(host.TakeMessages().empty());
        }
    }
}

}  // namespace vorlane::test
