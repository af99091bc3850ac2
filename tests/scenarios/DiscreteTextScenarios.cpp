// The interactive discrete and text-layer imports, and the quick discrete import, played
// as a user would.
#include <string>
#include <tuple>

#include "kit/CDiscreteClipBoard.h"
#include "kit/CTextLayClipboard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

using Names = std::vector<std::pair<int, std::string>>;

}  // namespace

// Runs the discrete Load with a scripted user and fetches the built objects back through Copy.
// There is one object for each named value column, counted from 0 without the depth column.
class DiscreteScenario : public InteractiveScenario {
protected:
    std::unique_ptr<CDiscreteClipBoard> Object(HostObject& o, int n)
    {
        return Copied<CDiscreteClipBoard>(o, n, KitKind::Discrete);
    }

    // Queues the script first, since the dialog comes up inside the call, then loads the text from
    // a fixture file. True means that OK closed the dialog, false that it was cancelled.
    bool Load(HostObject& o, const std::string& text, DialogScript script)
    {
        host.AnswerNextDialog(std::move(script));
        return Method(o, "Load", {S(host.WriteFixture("discrete.txt", text))});
    }
};

TEST_F(DiscreteScenario, HeaderWordsAndLineLimit)
{
    // An empty offered list stands for a text in which no header is found; the dialog must then
    // offer its default names.
    struct Case { const char* what; std::string text; std::vector<std::string> offered; };
    std::string after100;
    for (int i = 0; i < 100; ++i)
        after100 += "remark " + std::to_string(i) + "\n";
    const std::string defaults[] = {"深度", "Data1"};
    // Quotes are taken off the names, but the letter case stays: "Depth" is offered as written.
    // DEPTH counts anywhere in a word, as in MDEPTH, whereas DEPT has to start it, so TDept makes
    // no header. The blank-line case puts 151 lines before the header, far beyond the limit if
    // they counted.
    const Case cases[] = {
        {"#DEPTH with commas", "#DEPTH,GR,AC\n1,2,3\n", {"#DEPTH", "GR", "AC"}},
        {"MDEPTH contains DEPTH", "MDEPTH GR\n1 2\n", {"MDEPTH", "GR"}},
        {"Dept... tokens make a header", "Depth GR\n1 2\n", {"Depth", "GR"}},
        {"\"Dept_m\" in quotes", "\"Dept_m\",GR\n1,2\n", {"Dept_m", "GR"}},
        {"DEPT inside a token is none", "TDept GR\n1 2\n", {}},
        {"blank lines do not count", std::string(150, '\n') + "  \t\n" + "depth x\n", {"depth", "x"}},
        {"the 101st line is not examined", after100 + "DEPTH GR\n", {}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.DiscreteData");
        std::vector<std::string> offered;
        EXPECT_FALSE(Load(*o, c.text, [&](DialogUser& u) { offered = u.OfferedNames(); u.PressCancel(); }));
        if (c.offered.empty()) {
            // Must stop the test if the list is short, because entries 0 and 12 are read right
            // after.
            ASSERT_GE(offered.size(), 13u) << c.what;  // the default list
            EXPECT_EQ(offered[0], "深度") << c.what;
            EXPECT_EQ(offered[12], "Data12") << c.what;
        } else {
            EXPECT_EQ(offered, c.offered) << c.what;
        }
    }
}

TEST_F(DiscreteScenario, OkKeepsRowsInTheirOrderWithinTheRange)
{
    // With the range 100 to 200, the rows 99.9 and 200.1 fall out and both bounds stay in. The
    // depths are deliberately out of order, so sorting would show: the kept ones are 150, 100,
    // 200, 120.
    const char text[] =
        "#DEPTH POR SW\n"
        "150 0.1 0.5\n"
        "99.9 0.2 0.6\n"
        "100 0.3 0.7\n"
        "200.1 0.4 0.8\n"
        "200 0.5 0.9\n"
        "120 0.6 1.0\n";
    auto o = Create("Vorlane.DiscreteData");
    ASSERT_TRUE(Load(*o, text, [](DialogUser& u) {
        u.Type(IDC_START_DEPTH, "100");
        u.Type(IDC_END_DEPTH, "200");
        u.PressOK();
    }));
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 2);
    auto por = Object(*o, 0);
    auto sw = Object(*o, 1);
    ASSERT_TRUE(por && sw);
    EXPECT_EQ(por->m_strName, "POR");
    EXPECT_EQ(sw->m_strName, "SW");
    ASSERT_EQ(por->m_arrPoints.GetSize(), 4);
    const float depths[] = {150, 100, 200, 120};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(por->m_arrPoints[i].depth, depths[i]) << i;
    // Point 1 is the row at depth 100, the third data row of the text. Its value shows that values
    // moved up together with their depths when 99.9 was left out.
    EXPECT_EQ(por->m_arrPoints[1].value, 0.3f);
    EXPECT_EQ(por->m_fTopDepth, 150.0f);     // first kept row, not the smallest depth
    EXPECT_EQ(por->m_fBottomDepth, 120.0f);  // last kept row
}

TEST_F(DiscreteScenario, EmptyAndNonNumericValueCellsGiveTheKitsNull)
{
    auto o = Create("Vorlane.DiscreteData");
    // The row at 110 has no usable value in either column and is still kept, with two nulls. The
    // row without a depth is dropped although both its values are good.
    ASSERT_TRUE(Load(*o, "#DEPTH,POR,SW\n100,,0.5\n110,nan,\n,0.1,0.2\n120,0.3,0.7\n",
                     [](DialogUser& u) { u.PressOK(); }));
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 2);
    auto por = Object(*o, 0);
    auto sw = Object(*o, 1);
    ASSERT_TRUE(por && sw);
    const float null = -999.25f;
    const std::pair<float, float> porPoints[] = {{100, null}, {110, null}, {120, 0.3f}};
    const std::pair<float, float> swPoints[] = {{100, 0.5f}, {110, null}, {120, 0.7f}};
    // Both objects have a point for each kept depth, so they stay parallel even where one of them
    // has no value.
    ASSERT_EQ(por->m_arrPoints.GetSize(), 3);
    ASSERT_EQ(sw->m_arrPoints.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(por->m_arrPoints[i].depth, porPoints[i].first) << i;
        EXPECT_EQ(por->m_arrPoints[i].value, porPoints[i].second) << i;
        EXPECT_EQ(sw->m_arrPoints[i].value, swPoints[i].second) << i;
    }
}

TEST_F(DiscreteScenario, ColumnsWithoutRowsAreStillBuiltAndCancelChangesNothing)
{
    auto o = Create("Vorlane.DiscreteData");
    ASSERT_TRUE(Load(*o, "DEPTH A B\n1 2 3\n2 3 4\n", [](DialogUser& u) { u.PressOK(); }));
    // The cancelled file has one value column, so a count that is still 2 shows that the first
    // import was left alone.
    EXPECT_FALSE(Load(*o, "DEPTH X\n1 2\n", [](DialogUser& u) { u.PressCancel(); }));
    EXPECT_EQ(Get(*o, "CopyColNum").AsShort(), 2);
    EXPECT_EQ(Object(*o, 1)->m_strName, "B");
    // The text has rows 0 to 2, so start row 9 leaves nothing to read. OK still succeeds and
    // builds X without points, and its top and bottom depths are 0.
    ASSERT_TRUE(Load(*o, "DEPTH X\n1 2\n2 3\n", [](DialogUser& u) { u.Type(IDC_START_ROW, "9"); u.PressOK(); }));
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    auto x = Object(*o, 0);
    EXPECT_EQ(x->m_strName, "X");
    EXPECT_EQ(x->m_arrPoints.GetSize(), 0);
    EXPECT_EQ(x->m_fTopDepth, 0.0f);
    EXPECT_EQ(x->m_fBottomDepth, 0.0f);
}

TEST_F(DiscreteScenario, WithoutHeaderTheUserNamesDepthFromTheDefaultList)
{
    auto o = Create("Vorlane.DiscreteData");
    bool openWithoutDepth = false;
    ASSERT_TRUE(Load(*o, "1 5\n2 6\n", [&](DialogUser& u) {
        // Naming a value column alone is not enough: OK needs a column named as the depth, so the
        // first press leaves the dialog open for the script to go on.
        u.NameColumn(1, "Data1");
        u.PressOK();
        openWithoutDepth = u.IsOpen();  // no column holds "深度": OK does nothing
        u.NameColumn(0, "深度");
        // There is no header, so row 0 already holds data. With the start row at 0 both rows
        // become points.
        u.Type(IDC_START_ROW, "0");
        u.PressOK();
    }));
    EXPECT_TRUE(openWithoutDepth);
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    EXPECT_EQ(Object(*o, 0)->m_arrPoints.GetSize(), 2);
}

TEST_F(DiscreteScenario, LoadCopyNamesOneObjectAndSetsLoadNext)
{
    auto o = Create("Vorlane.DiscreteData");
    const std::string path = host.WriteFixture("d.txt", "depth value\n1201 0.5\n1203 0.7\n");
    host.AnswerNextDialog([](DialogUser& u) {
        u.Type(IDC_DATA_NAME, "POR");
        u.SetCheck(IDC_CONTINUE, 1);
        u.PressOK();
    });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_TRUE(Get(*o, "LoadNext").AsBool());
    auto d = Pasted<CDiscreteClipBoard>(KitKind::Discrete);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_strName, "POR");
    EXPECT_EQ(d->m_arrPoints.GetSize(), 2);

    // The user changes nothing here, so the result shows the defaults: the name is "NewData" and
    // the clear box sets LoadNext back to false.
    host.AnswerNextDialog([](DialogUser& u) { u.PressOK(); });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_FALSE(Get(*o, "LoadNext").AsBool());
    EXPECT_EQ(Pasted<CDiscreteClipBoard>(KitKind::Discrete)->m_strName, "NewData");

    // LoadNext is set and the dialog record emptied, so the next checks can show that a refused
    // text brings up no dialog and leaves the property as it was.
    Put(*o, "LoadNext", Value::Bool(true));
    host.TakeShownDialogs();
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("r.txt", "no numbers here\n"))}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());
    EXPECT_TRUE(Get(*o, "LoadNext").AsBool());
    EXPECT_FALSE(Method(*o, "LoadCopy", {S(host.MissingPath())}));
    EXPECT_EQ(host.TakeMessages().size(), 1u);
}

// Runs the text-layer Load with a scripted user. Each record has a top, a bottom and a text, so
// two columns must be named as depths before OK builds anything.
class TextLayerScenario : public InteractiveScenario {
protected:
    // n counts the layers from 0 in the order of their text columns; the two depth columns are not
    // counted.
    std::unique_ptr<CTextLayClipboard> Layer(HostObject& o, int n)
    {
        return Copied<CTextLayClipboard>(o, n, KitKind::TextLay);
    }

    // The script is queued before the call that shows the dialog. The result is true only when OK
    // was accepted.
    bool Load(HostObject& o, const std::string& text, DialogScript script)
    {
        host.AnswerNextDialog(std::move(script));
        return Method(o, "Load", {S(host.WriteFixture("layers.txt", text))});
    }
};

TEST_F(TextLayerScenario, TopAndBottomColumnsAndOneLayerPerTextColumn)
{
    const char text[] =
        "top bottom zone remark\n"
        "10 12 砂岩 good\n"
        "12 12 equal x\n"
        "15 14 inverted x\n"
        "20 25 泥岩\n"
        "8100 8200 deep x\n";
    auto o = Create("Vorlane.TextLayData");
    std::vector<std::string> offered;
    ASSERT_TRUE(Load(*o, text, [&](DialogUser& u) {
        offered = u.OfferedNames();
        u.NameColumn(0, "顶深");
        u.NameColumn(1, "底深");
        u.NameColumn(2, "Text1");
        u.NameColumn(3, "Text2");
        u.Type(IDC_END_DEPTH, "20");
        u.PressOK();
    }));
    // the fixed list with the header's text columns; its trailing "|" names nothing
    ASSERT_EQ(offered.size(), 16u);
    EXPECT_EQ(offered[0], "顶深");
    EXPECT_EQ(offered[2], "zone");
    EXPECT_EQ(offered[15], "Text12");
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 2);
    auto zone = Layer(*o, 0);
    auto remark = Layer(*o, 1);
    ASSERT_TRUE(zone && remark);
    EXPECT_EQ(zone->m_strName, "Text1");
    EXPECT_EQ(remark->m_strName, "Text2");
    ASSERT_EQ(zone->m_arrTexts.GetSize(), 2);
    EXPECT_EQ(zone->m_arrTexts[0].text, "砂岩");
    EXPECT_EQ(zone->m_arrTexts[1].bottom, 25.0f);  // a bottom beyond the end depth is taken
    ASSERT_EQ(remark->m_arrTexts.GetSize(), 2);
    EXPECT_EQ(remark->m_arrTexts[1].text, "");     // an empty cell is kept
    EXPECT_EQ(zone->m_fTopDepth, 10.0f);
    EXPECT_EQ(zone->m_fBottomDepth, 25.0f);        // the last record's bottom
}

TEST_F(TextLayerScenario, ATextIsKeptWholeBlankAlignedOrQuoted)
{
    using Texts = std::vector<std::string>;
    struct Case { const char* what; std::string text; Names names; std::vector<Texts> layers; };
    const Names threeColumns = {{0, "顶深"}, {1, "底深"}, {2, "Text1"}};
    const Case cases[] = {
        {"to the end of the line", "top bottom description\n1200 1210 fine sand, grey  \n1210 1215 泥岩\n",
         threeColumns, {{"fine sand, grey", "泥岩"}}},
        {"to the next named column", "top bottom a b c d\n1200 1210 fine sand grey 5\n1210 1215 shale\n",
         {{0, "顶深"}, {1, "底深"}, {2, "Text1"}, {4, "Text2"}}, {{"fine sand", "shale"}, {"grey 5", ""}}},
        {"quoted fields", "TOP,BOTTOM,DESC\r\n1200,1210,\"fine sand, grey\"\r\n\"1210\",1215,\"say \"\"hi\"\"\"\r\n1215,1220,\r\n",
         threeColumns, {{"fine sand, grey", "say \"hi\"", ""}}},
        {"tab-separated with blanks inside", "TOP\tBOTTOM\tA\tB\n1200\t1210\tfine sand\tx\n",
         {{0, "顶深"}, {1, "底深"}, {2, "Text1"}, {3, "Text2"}}, {{"fine sand"}, {"x"}}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.TextLayData");
        ASSERT_TRUE(Load(*o, c.text, [&](DialogUser& u) {
            for (int column = 0; column < u.GridColumns(); ++column)
                u.NameColumn(column, "");  // named by hand, not as the header names them
            for (const auto& [column, name] : c.names)
                u.NameColumn(column, name);
            u.PressOK();
        })) << c.what;
        ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), static_cast<short>(c.layers.size())) << c.what;
        for (std::size_t n = 0; n < c.layers.size(); ++n) {
            auto layer = Layer(*o, static_cast<int>(n));
            ASSERT_TRUE(layer) << c.what;
            Texts texts;
            for (const TOP_BOT_TEXT& t : layer->m_arrTexts.Items())
                texts.push_back(t.text.str());
            EXPECT_EQ(texts, c.layers[n]) << c.what << ", layer " << n;
        }
    }
}

TEST_F(TextLayerScenario, OkNeedsTheTopColumn)
{
    auto o = Create("Vorlane.TextLayData");
    bool openWithBottomOnly = false;
    ASSERT_TRUE(Load(*o, "1 2 a\n", [&](DialogUser& u) {
        u.NameColumn(1, "底深");
        u.NameColumn(2, "Text1");
        u.PressOK();
        openWithBottomOnly = u.IsOpen();
        u.NameColumn(0, "顶深");
        u.Type(IDC_START_ROW, "0");
        u.PressOK();
    }));
    EXPECT_TRUE(openWithBottomOnly);
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    EXPECT_EQ(Layer(*o, 0)->m_arrTexts.GetSize(), 1);
}

TEST_F(TextLayerScenario, ValidationCancelAndAnEmptyFile)
{
    auto o = Create("Vorlane.TextLayData");
    std::vector<std::string> messages;
    EXPECT_FALSE(Load(*o, "", [&](DialogUser& u) {
        EXPECT_EQ(u.GridRows(), 0);
        // Both bounds are out of range and OK is pressed once. One message shows that a press
        // reports a single problem.
        u.Type(IDC_END_DEPTH, "1000000");
        u.Type(IDC_START_DEPTH, "-100000");
        u.PressOK();
        messages = u.Messages();
        u.PressCancel();
    }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ClipText(), "");
    EXPECT_EQ(Get(*o, "CopyColNum").AsShort(), 0);
    EXPECT_FALSE(Method(*o, "Load", {S(host.MissingPath())}));
    // One message comes from the refused OK and one from the missing file; cancelling the dialog
    // adds none.
    EXPECT_EQ(host.TakeMessages().size(), 2u);
}

// A header line names the top and bottom columns and the text columns: OK alone imports the
// table, and a table of tops alone ends each row at the next top.
TEST_F(TextLayerScenario, AHeaderNamesTheColumnsAndOkAloneImportsTheTable)
{
    struct Record { float top, bottom; std::string text; };
    struct Expected { std::string name; std::vector<Record> records; };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;  // each grid column's name as the dialog comes up
        std::string startRow;
        std::string endDepth;            // typed before OK; empty: as it came up
        std::vector<Expected> layers;
        int leftOut;                     // counted in the one message
    };
    const Case cases[] = {
        {"UTF-8 mark, CR-only lines", "\xEF\xBB\xBF" "Formation,Top,Bottom\rSand A,1200,1210\rShale B,1210,1250.5\r",
         {"Formation", "顶深", "底深"}, "1", "",
         {{"Formation", {{1200, 1210, "Sand A"}, {1210, 1250.5f, "Shale B"}}}}, 0},
        {"two text columns", "Well,Stratigraphical Unit,Top,Bottom\nW-1,Upper Unit,1000,1100\nW-1,Lower Unit,1100,1200\n",
         {"Well", "Stratigraphical Unit", "顶深", "底深"}, "1", "",
         {{"Well", {{1000, 1100, "W-1"}, {1100, 1200, "W-1"}}},
          {"Stratigraphical Unit", {{1000, 1100, "Upper Unit"}, {1100, 1200, "Lower Unit"}}}}, 0},
        {"Chinese header", "顶深,底深,岩性描述\n1200,1210,细砂岩\n1210,1220,泥岩\n", {"顶深", "底深", "岩性描述"}, "1", "",
         {{"岩性描述", {{1200, 1210, "细砂岩"}, {1210, 1220, "泥岩"}}}}, 0},
        {"units row, a numeric column left unnamed", "Top\tBase\tThickness\t层位\nm\tm\tm\t\n1200\t1210\t10\tA\n1210\t1230\t20\tB\n",
         {"顶深", "底深", "", "层位"}, "2", "", {{"层位", {{1200, 1210, "A"}, {1210, 1230, "B"}}}}, 0},
        {"blank-aligned, units after the names", "note line\nTop (m)  Bottom (m)  Lithology\n1200  1210  fine sand\n1210  1215  shale\n",
         {"顶深", "底深", "Lithology", "", ""}, "2", "", {{"Lithology", {{1200, 1210, "fine sand"}, {1210, 1215, "shale"}}}}, 0},
        {"blank-aligned, texts of several words before the depths",
         "Zone          Top     Base\nA             100     200\nB upper part  200     300\nC             n/a     350\n",
         {"Zone", "顶深", "底深", "", ""}, "1", "", {{"Zone", {{100, 200, "A"}, {200, 300, "B upper part"}}}}, 1},
        {"blank-aligned tops only, names of several words", "Formation    Top\nBrent        1200\nUpper Ness   1250\n",
         {"Formation", "顶深", ""}, "1", "", {{"Formation", {{1200, 1250, "Brent"}, {1250, 8000, "Upper Ness"}}}}, 0},
        {"tops only, the last to the end depth", "Formation,Top MD\nA,100\nB,200\nC,300\n", {"Formation", "顶深"}, "1", "",
         {{"Formation", {{100, 200, "A"}, {200, 300, "B"}, {300, 8000, "C"}}}}, 0},
        {"tops only, the well's depth typed", "Formation,Top MD\nA,100\nB,200\nC,300\n", {"Formation", "顶深"}, "1", "350",
         {{"Formation", {{100, 200, "A"}, {200, 300, "B"}, {300, 350, "C"}}}}, 0},
        {"unsorted tops", "Surface,MD\nA,100\nB,300\nC,200\nD,400\n", {"Surface", "顶深"}, "1", "",
         {{"Surface", {{100, 300, "A"}, {200, 400, "C"}, {400, 8000, "D"}}}}, 1},
        {"a comment line between the header and the data", "Formation,Top\n# top depths in m\nA,100\nB,200\n",
         {"Formation", "顶深"}, "2", "", {{"Formation", {{100, 200, "A"}, {200, 8000, "B"}}}}, 0},
        {"semicolons and decimal commas, a numeric column left unnamed",
         "Formation;Top;Bottom;Thickness\nA;1200,5;1210,25;9,75\nB;1210,25;1300;89,75\n",
         {"Formation", "顶深", "底深", ""}, "1", "",
         {{"Formation", {{1200.5f, 1210.25f, "A"}, {1210.25f, 1300, "B"}}}}, 0},
        {"empty bottom cells, a bottom not below its top", "Zone,From,To\nA,10,20\nB,20,\nC,35,40\nD,40,40\n",
         {"Zone", "顶深", "底深"}, "1", "", {{"Zone", {{10, 20, "A"}, {20, 35, "B"}, {35, 40, "C"}}}}, 1},
        {"a line aligned with blanks in a comma file, a row of commas", "Zone,Top,Base\nA,100,200\nB 200 300\n,,\nC,300,400\n",
         {"Zone", "顶深", "底深"}, "1", "", {{"Zone", {{100, 200, "A"}, {300, 400, "C"}}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Create("Vorlane.TextLayData");
        std::vector<std::string> names, messages;
        std::string startRow;
        EXPECT_TRUE(Load(*o, c.text, [&](DialogUser& u) {
            for (int column = 0; column < u.GridColumns(); ++column)
                names.push_back(u.ColumnName(column));
            startRow = u.Text(IDC_START_ROW);
            if (!c.endDepth.empty())
                u.Type(IDC_END_DEPTH, c.endDepth);
            u.PressOK();
            messages = u.Messages();
        }));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(startRow, c.startRow);
        const short count = Get(*o, "CopyColNum").AsShort();
        EXPECT_EQ(count, static_cast<short>(c.layers.size()));
        for (std::size_t n = 0; n < c.layers.size() && n < static_cast<std::size_t>(count); ++n) {
            auto layer = Layer(*o, static_cast<int>(n));
            if (!layer)
                continue;
            EXPECT_EQ(layer->m_strName, c.layers[n].name);
            std::vector<std::string> got, want;
            for (const TOP_BOT_TEXT& t : layer->m_arrTexts.Items())
                got.push_back(testing::PrintToString(std::make_tuple(t.top, t.bottom, t.text.str())));
            for (const Record& r : c.layers[n].records)
                want.push_back(testing::PrintToString(std::make_tuple(r.top, r.bottom, r.text)));
            EXPECT_EQ(got, want) << "layer " << n;
        }
        if (c.leftOut == 0) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages.size(), 1u);  // rows without a top, rows with a bottom not below it
            for (const std::string& m : messages)
                EXPECT_NE(m.find("有 " + std::to_string(c.leftOut) + " 行"), std::string::npos) << m;
        }
    }
}

// Rows without a top and rows whose bottom is not below their top: one message after OK.
TEST_F(TextLayerScenario, RowsLeftOutAreToldInOneMessage)
{
    auto o = Create("Vorlane.TextLayData");
    ASSERT_TRUE(Load(*o, "Zone,Top,Base\nA,100,200\nB,n/a,300\nC,300,300\n", [](DialogUser& u) { u.PressOK(); }));
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{"有 1 行的顶深不是数字，未导入。有 1 行的底深不深于顶深，未导入。"});
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    EXPECT_EQ(Layer(*o, 0)->m_arrTexts.GetSize(), 1);
}

TEST_F(TextLayerScenario, OkSaysWhatIsMissing)
{
    struct Case { const char* what; std::string text; const char* message; };
    const Case cases[] = {
        {"a top column and no data", "Formation,Top,Bottom\n", "顶深列从起始行起没有深度：没有可导入的数据行。"},
        {"no top column", "a b c\n1 2 3\n", "找不到顶深列：请把顶深所在的列命名为“顶深”。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Create("Vorlane.TextLayData");
        std::vector<std::string> messages;
        bool open = false;
        EXPECT_FALSE(Load(*o, c.text, [&](DialogUser& u) {
            u.PressOK();
            open = u.IsOpen();
            messages = u.Messages();
            u.PressCancel();
        }));
        EXPECT_TRUE(open);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

}  // namespace vorlane::test
