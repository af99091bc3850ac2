// The plain loaders end to end: LoadCopy(file, name) of the six classes, read back from the
// clipboard as a host would paste it.
#include "kit/CCoreClipbard.h"
#include "kit/CTextLayClipboard.h"
#include "kit/KitBlock.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

struct LoaderRow {
    const char* progId;
    KitKind kind;
    // The name expected when the caller passes Null for it.
    const char* defaultName;
    const char* text;   // a text of the kind's shape
    int records;
};

// The texts vary on purpose in what a loader must accept: the core and layer rows start with a
// header line, the others with data, and the second sample and symbol records lack the trailing
// text.
const LoaderRow kLoaders[] = {
    {"Vorlane.CoreData", KitKind::Core, "CoreData", "Top Bottom Description\n1203.5 1204.2 grey sandstone\n1204.2 1205 mudstone\n", 2},
    {"Vorlane.LithologyData", KitKind::Litho, "LithoData", "1200 1210 SS\n1210 1215 SH\n1215 1220 LS\n", 3},
    {"Vorlane.PropLayData", KitKind::PropLay, "LayData", "top bottom por\n1200 1210 0.12\n", 1},
    {"Vorlane.SampleData", KitKind::Sample, "SamData", "1201.5 0.23 cuttings\n1202.5 0.31\n", 2},
    {"Vorlane.SymbolData", KitKind::Symbol, "SymData", "1201.5 OIL show\n1203 GAS\n", 2},
    {"Vorlane.TextLayData", KitKind::TextLay, "TextData", "1200 1210 upper unit\n1210 1230 lower unit\n", 2},
};

}  // namespace

// Checks go through the clipboard bytes and not the loader object, because the plain loader keeps
// nothing to query.
class PlainLoaderScenario : public Scenario {
protected:
    // The objects of the kind's format now on the clipboard.
    DecodedKit Pasted(KitKind kind)
    {
        DecodedKit kit;
        std::string bytes;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a failure the kit may hold no objects, so callers check the count before
        // indexing.
        EXPECT_TRUE(host.ClipboardBytes(KitFormatName(kind), bytes)) << KitFormatName(kind);
        EXPECT_TRUE(DecodeKit(bytes, kit));
        return kit;
    }
};

TEST_F(PlainLoaderScenario, EachLoaderPutsItsKindOnTheClipboardUnderItsDefaultName)
{
    for (const LoaderRow& r : kLoaders) {
        // Otherwise data left by the previous loader could satisfy the checks.
        host.ClearClipboard();
        const std::string path = host.WriteFixture("plain.txt", r.text);
        auto o = Create(r.progId);
        EXPECT_TRUE(Method(*o, "LoadCopy", {S(path), Null()})) << r.progId;
        DecodedKit kit = Pasted(r.kind);
        ASSERT_EQ(kit.objects.size(), 1u) << r.progId;
        EXPECT_EQ(kit.kind, r.kind);
        EXPECT_EQ(kit.objects[0]->m_strName, r.defaultName) << r.progId;
        // The text format is written beside the kit format; the sources are separated by blanks,
        // so a tab shows that the text was rendered anew and not copied.
        EXPECT_NE(ClipText().find('\t'), std::string::npos) << "tab-separated rendering";
        EXPECT_TRUE(host.TakeMessages().empty()) << r.progId;
    }
}

TEST_F(PlainLoaderScenario, CoreRecordsArriveExactlyAndNamesAreKeptAsGiven)
{
    const std::string path = host.DataPath("samples/core.txt");
    auto o = Create("Vorlane.CoreData");
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path), S("Well A-1 core")}));
    DecodedKit kit = Pasted(KitKind::Core);
    ASSERT_EQ(kit.objects.size(), 1u);
    auto& core = static_cast<CCoreClipbard&>(*kit.objects[0]);
    EXPECT_EQ(core.m_strName, "Well A-1 core");
    ASSERT_EQ(core.m_arrRecords.GetSize(), 3);
    EXPECT_EQ(core.m_arrRecords[0].top, 1203.5f);
    EXPECT_EQ(core.m_arrRecords[2].bottom, 1206.75f);
    EXPECT_EQ(core.m_arrRecords[1].text, "深灰色泥岩");
    EXPECT_EQ(core.m_arrRecords[2].text, "浅灰色粉砂岩 夹泥质条带");

    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path), S("")}));
    EXPECT_EQ(Pasted(KitKind::Core).objects.at(0)->m_strName, "");
}

TEST_F(PlainLoaderScenario, RefusedTextLeavesOnlyTheRawTextAndIsNoError)
{
    // One bad row refuses the whole text: in the second, the row without a code is followed by a
    // good one that is not loaded either. The third shows that a hexadecimal depth does not count
    // as a number.
    const std::string texts[] = {
        "this is a letter,\r\nnot well data\r\n",
        "1200 1210\r\n1210 1215 SH\r\n",  // a malformed first row is no header
        "TOP BOTTOM CODE\r\n0x10 1215 SH\r\n",
    };
    for (const std::string& raw : texts) {
        const std::string path = host.WriteFixture("letter.txt", raw);
        auto o = Create("Vorlane.LithologyData");
        EXPECT_TRUE(Method(*o, "LoadCopy", {S(path), Null()}));
        // The full list is compared, so a kit format left from elsewhere would fail the test.
        EXPECT_EQ(host.ClipboardFormatNames(), std::vector<std::string>{"CF_TEXT"});
        EXPECT_EQ(ClipText(), raw);  // CR LF reach the clipboard unchanged
        EXPECT_TRUE(host.TakeMessages().empty());
    }
}

TEST_F(PlainLoaderScenario, EmptyFileAndZeroByteTexts)
{
    auto o = Create("Vorlane.SampleData");
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("empty.txt", "")), Null()}));
    EXPECT_EQ(ClipText(), "");
    EXPECT_EQ(Clip("CF_TEXT").substr(0, 4), std::string(4, '\0'));

    // A zero byte in record 4 of 1,000 ends that record's text only.
    std::string records;
    for (int i = 0; i < 1000; ++i)
        records += std::to_string(1000 + i) + " " + std::to_string(1001 + i) + (i == 3 ? std::string(" sand\0stone\n", 12) : " shale\n");
    auto core = Create("Vorlane.CoreData");
    EXPECT_TRUE(Method(*core, "LoadCopy", {S(host.WriteFixture("zero.txt", records)), Null()}));
    DecodedKit kit = Pasted(KitKind::Core);
    ASSERT_EQ(kit.objects.size(), 1u);
    const auto& cores = static_cast<CCoreClipbard&>(*kit.objects[0]).m_arrRecords;
    ASSERT_EQ(cores.GetSize(), 1000);
    EXPECT_EQ(cores[3].text, "sand");
    EXPECT_EQ(cores[4].text, "shale");
    EXPECT_EQ(cores[999].bottom, 2000.0f);
}

TEST_F(PlainLoaderScenario, MissingFileIsReportedAndReturnsFalse)
{
    auto o = Create("Vorlane.CoreData");
    const std::string missing = host.MissingPath();
    EXPECT_FALSE(Method(*o, "LoadCopy", {S(missing), Null()}));
    const std::vector<std::string> messages = host.TakeMessages();
    // Checked first because messages[0] is read next.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no-such-file.txt"), std::string::npos) << messages[0];
    // The object stays usable.
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.DataPath("samples/core.txt")), Null()}));
}

TEST_F(PlainLoaderScenario, ClipboardHeldByAnotherProgramIsReportedAndReturnsFalse)
{
    auto o = Create("Vorlane.SymbolData");
    const std::string path = host.WriteFixture("sym.txt", "1201.5 OIL show\n");
    host.HoldClipboard(true);
    EXPECT_FALSE(Method(*o, "LoadCopy", {S(path), Null()}));
    // Released before the last call, which shows that the same object works again once the
    // clipboard is free.
    host.HoldClipboard(false);
    EXPECT_EQ(host.TakeMessages().size(), 1u);
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(path), Null()}));
}

TEST_F(PlainLoaderScenario, SecondCallReplacesTheFirstOnTheClipboard)
{
    auto o = Create("Vorlane.TextLayData");
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("a.txt", "1 2 first\n")), S("A")}));
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("b.txt", "3 4 second\n5 6 third\n")), S("B")}));
    DecodedKit kit = Pasted(KitKind::TextLay);
    // One object, not two: the second call replaces the first layer and does not append to it.
    ASSERT_EQ(kit.objects.size(), 1u);
    auto& layer = static_cast<CTextLayClipboard&>(*kit.objects[0]);
    EXPECT_EQ(layer.m_strName, "B");
    ASSERT_EQ(layer.m_arrTexts.GetSize(), 2);
    EXPECT_EQ(layer.m_arrTexts[1].text, "third");
    EXPECT_EQ(Get(*o, "CopyColNum").AsShort(), 0);  // the plain loader keeps no objects
}

// The rows of the rendering on CF_TEXT, its heading row left out.
std::vector<std::string> RenderedRows(const std::string& rendering)
{
    std::vector<std::string> rows;
    std::size_t at = rendering.find('\n');
    while (at != std::string::npos && at + 1 < rendering.size()) {
        const std::size_t end = rendering.find('\n', at + 1);
        std::string row = rendering.substr(at + 1, end - at - 1);
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        rows.push_back(row);
        at = end;
    }
    return rows;
}

// The last cell of each row of the rendering on CF_TEXT, the heading row left out.
std::vector<std::string> LastCells(const std::string& rendering)
{
    std::vector<std::string> cells;
    for (const std::string& row : RenderedRows(rendering))
        cells.push_back(row.substr(row.rfind('\t') + 1));
    return cells;
}

TEST_F(PlainLoaderScenario, QuotedTextsAreReadAsFieldsByEveryLoaderThatReadsTexts)
{
    // comma-, tab- and blank-separated lines; a quoted number too
    const std::string rows = "Top,Bottom,Text\n"
                             "1200,1210,\"fine sand, grey\"\n"
                             "1210\t1220\t\"say \"\"hi\"\"\"\t\n"
                             "1220  1230  \"two  words, here\"\n"
                             "\"1230\",\"1240\",\"open, to the end\n"
                             "1240 1250 \"a\" b\n";
    const std::vector<std::string> texts = {"fine sand, grey", "say \"hi\"", "two  words, here", "open, to the end",
                                            "a b"};
    struct Row { const char* progId; std::string text; std::vector<std::string> texts; };
    const Row loaders[] = {
        {"Vorlane.TextLayData", rows, texts},
        {"Vorlane.CoreData", rows, texts},
        {"Vorlane.LithologyData", rows, texts},
        {"Vorlane.SampleData", rows, texts},
        {"Vorlane.SymbolData", "1200,\"OIL, show\",\"sand, grey\"\n1210 \"GAS\" \"x \"\"y\"\"\"\n",
         {"sand, grey", "x \"y\""}},
    };
    for (const Row& r : loaders) {
        SCOPED_TRACE(r.progId);
        host.ClearClipboard();
        auto o = Create(r.progId);
        ASSERT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("quoted.txt", r.text)), Null()}));
        EXPECT_EQ(LastCells(ClipText()), r.texts);
    }
    // the symbol's code is a quoted field too, and is written in quotes, as a token with a
    // separator inside must be to read back as one
    EXPECT_NE(ClipText().find("1200\t\"OIL, show\"\t"), std::string::npos) << ClipText();
}

TEST_F(PlainLoaderScenario, SemicolonExportsWithDecimalCommasAreReadByEveryLoader)
{
    struct Row { const char* progId; KitKind kind; const char* text; std::vector<std::string> rows; };
    const Row loaders[] = {
        {"Vorlane.CoreData", KitKind::Core,
         "# core export\r\nTop;Bottom;Description\r\n1200,5;1210,0;grey sandstone, fine\r\n\r\n"
         "1210,0;1215,25;\"shale; silty\"\r\n1215,25;1216;\r\n",
         {"1200.5\t1210\tgrey sandstone, fine", "1210\t1215.25\tshale; silty", "1215.25\t1216\t"}},
        {"Vorlane.LithologyData", KitKind::Litho, "Top;Bottom;Code\n1200,5;1210;SS\n1210;1215,75;\"SH; LS\"\n",
         {"1200.5\t1210\tSS", "1210\t1215.75\tSH; LS"}},
        {"Vorlane.PropLayData", KitKind::PropLay, "top;bottom;por\n1200,5;1210;0,125\n\"1210\";\"1220,5\";1.234,5;\n",
         {"1200.5\t1210\t0.125", "1210\t1220.5\t1234.5"}},
        // a remark and a code that look like numbers are texts and keep their commas
        {"Vorlane.SampleData", KitKind::Sample, "Depth;Value;Remark\n1201,5;0,23;cuttings, wet\n1202,5;-0,5;12,5\n",
         {"1201.5\t0.23\tcuttings, wet", "1202.5\t-0.5\t12,5"}},
        {"Vorlane.SymbolData", KitKind::Symbol, "Depth;Code;Label\n1201,5;OIL;oil show\n1203;\"GAS; wet\";x\n1204,25;5,1\n",
         {"1201.5\tOIL\toil show", "1203\t\"GAS; wet\"\tx", "1204.25\t\"5,1\"\t"}},
        {"Vorlane.TextLayData", KitKind::TextLay, "1200;1210,5;upper unit\n1210,5;1230;\"lower; unit\";\n",
         {"1200\t1210.5\tupper unit", "1210.5\t1230\tlower; unit"}},
        // a comma file whose texts hold semicolons is read as it was
        {"Vorlane.CoreData", KitKind::Core, "1200,1210,sand; shale\n1210,1220.5,clay\n",
         {"1200\t1210\tsand; shale", "1210\t1220.5\tclay"}},
    };
    for (const Row& r : loaders) {
        SCOPED_TRACE(r.text);
        host.ClearClipboard();
        auto o = Create(r.progId);
        ASSERT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("semicolon.txt", r.text)), Null()}));
        ASSERT_EQ(Pasted(r.kind).objects.size(), 1u);
        EXPECT_EQ(RenderedRows(ClipText()), r.rows);
        EXPECT_TRUE(host.TakeMessages().empty());
    }
    // A semicolon text that is not of the kind's shape is refused as any (an empty code is
    // none, not the label moved left): the file's own bytes are all that reaches the clipboard.
    const std::pair<const char*, std::string> refused[] = {
        {"Vorlane.LithologyData", "Top;Bottom;Code\r\n1200,5;1210;SS\r\n1210;n/a;SH\r\n"},
        {"Vorlane.SymbolData", "Depth;Code;Label\n1201,5;;oil show\n"},
    };
    for (const auto& [progId, raw] : refused) {
        SCOPED_TRACE(raw);
        auto o = Create(progId);
        EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("refused.txt", raw)), Null()}));
        EXPECT_EQ(host.ClipboardFormatNames(), std::vector<std::string>{"CF_TEXT"});
        EXPECT_EQ(ClipText(), raw);
        EXPECT_TRUE(host.TakeMessages().empty());
    }
}

}  // namespace vorlane::test
