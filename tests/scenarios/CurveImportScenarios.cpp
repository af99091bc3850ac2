// The interactive curve imports: Load with the curve paste dialog, LoadCopy with the
// data-name dialog, played as a user would.
#include <cmath>
#include <fstream>
#include <sstream>

#include "kit/CCurverClipboard.h"
#include "tests/scenarios/Scenario.h"
#include "text/Number.h"

namespace vorlane::test {

namespace {

constexpr int IDC_START_DEPTH = 8007;
constexpr int IDC_END_DEPTH = 8008;
constexpr int IDC_START_ROW = 8009;
constexpr int IDC_INTERVAL = 8010;
constexpr int IDC_DATA_NAME = 8000;
constexpr int IDC_CONTINUE = 8001;

const char kThreeColumns[] =
    "#DEPTH GR AC\n"
    "100 10 200\n"
    "150 11 210\n"
    "200 12 220\n"
    "250 13 230\n";

std::vector<double> Depths(const CCurverClipboard& c)
{
    std::vector<double> out;
    for (const CurvePoint& p : c.m_arrData.Items())
        out.push_back(p.depth);
    return out;
}

using Points = std::vector<std::pair<double, double>>;

Points PointsOf(const CCurverClipboard& c)
{
    Points out;
    for (const CurvePoint& p : c.m_arrData.Items())
        out.emplace_back(p.depth, p.value);
    return out;
}

constexpr double kNull = -999.25;

}  // namespace

class CurveLoadScenario : public InteractiveScenario {
protected:
    std::unique_ptr<CCurverClipboard> Curve(HostObject& o, int n)
    {
        return Copied<CCurverClipboard>(o, n, KitKind::Curve);
    }

    bool Load(HostObject& o, const std::string& text, DialogScript script)
    {
        host.AnswerNextDialog(std::move(script));
        return Method(o, "Load", {S(host.WriteFixture("curve.txt", text))});
    }
};

TEST_F(CurveLoadScenario, HeaderNamesAreOfferedAndPreselectedAndOkBuildsOneCurvePerColumn)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> offered;
    std::string interval, startRow, endDepth;
    ASSERT_TRUE(Load(*o, kThreeColumns, [&](DialogUser& u) {
        offered = u.OfferedNames();
        interval = u.Text(IDC_INTERVAL);
        startRow = u.Text(IDC_START_ROW);
        endDepth = u.Text(IDC_END_DEPTH);
        EXPECT_EQ(u.GridRows(), 5);
        EXPECT_EQ(u.GridColumns(), 3);
        EXPECT_EQ(u.ColumnName(0), "#DEPTH");
        EXPECT_EQ(u.ColumnName(2), "AC");
        u.PressOK();
    }));
    EXPECT_EQ(host.TakeShownDialogs(), std::vector<unsigned>{8001});
    EXPECT_EQ(offered, (std::vector<std::string>{"#DEPTH", "GR", "AC"}));
    EXPECT_EQ(interval, "0.125");
    EXPECT_EQ(startRow, "1");
    EXPECT_EQ(endDepth, "8000");
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    auto gr = Curve(*o, 0);
    auto ac = Curve(*o, 1);
    ASSERT_TRUE(gr && ac);
    EXPECT_EQ(gr->m_strName, "GR");
    EXPECT_EQ(ac->m_strName, "AC");
    EXPECT_EQ(ac->m_fInterval, 0.125f);
    ASSERT_EQ(Depths(*ac), (std::vector<double>{100, 150, 200, 250}));
    EXPECT_EQ(ac->m_arrData[3].value, 230);
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(2)}));
}

TEST_F(CurveLoadScenario, DepthRangeIsInclusiveAndStartRowCounts)
{
    struct Case { const char* start; const char* end; const char* row; std::vector<double> depths; };
    const Case cases[] = {
        {"150", "200", "1", {150, 200}},
        {"150.1", "199.9", "1", {}},
        {"0", "8000", "3", {200, 250}},
        {"0", "8000", "0", {100, 150, 200, 250}},   // the header row is no depth
        {"0", "8000", "-3", {100, 150, 200, 250}},  // below 0 counts from 0
        {"0", "8000", "9", {}},
        {"300", "100", "1", {}},                    // validation allows start above end
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        ASSERT_TRUE(Load(*o, kThreeColumns, [&](DialogUser& u) {
            u.Type(IDC_START_DEPTH, c.start);
            u.Type(IDC_END_DEPTH, c.end);
            u.Type(IDC_START_ROW, c.row);
            u.PressOK();
        })) << c.start << ".." << c.end << " row " << c.row;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
        EXPECT_EQ(Depths(*Curve(*o, 0)), c.depths) << c.start << ".." << c.end << " row " << c.row;
    }
}

TEST_F(CurveLoadScenario, OnlyDecimalDepthCellsAreDepths)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Load(*o, "#DEPTH GR\n0x10 1\ninf 2\nnan 3\n1e2 4\n-.e1 5\n.5 6\n",
                     [](DialogUser& u) { u.PressOK(); }));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1);
    EXPECT_EQ(Depths(*Curve(*o, 0)), (std::vector<double>{100, 0.5}));
}

TEST_F(CurveLoadScenario, SampleIntervalRules)
{
    struct Case { std::string text; bool type; std::string typed; std::string shown; float interval; };
    const std::string withRlev = std::string("RLEV\t0.25\n") + kThreeColumns;
    const Case cases[] = {
        {kThreeColumns, true, "0.01", "0.125", 0.02f}, {kThreeColumns, true, "0", "0.125", 0.02f},
        {kThreeColumns, true, "abc", "0.125", 0.02f}, {kThreeColumns, true, "", "0.125", 0.02f},
        {kThreeColumns, true, "0.02", "0.125", 0.02f}, {kThreeColumns, true, "0.0625", "0.125", 0.0625f},
        {kThreeColumns, true, "1.0", "0.125", 1.0f}, {kThreeColumns, false, "", "0.125", 0.125f},
        {kThreeColumns, true, "inf", "0.125", 0.02f}, {kThreeColumns, true, "0x1", "0.125", 0.02f},
        {withRlev, false, "", "0.25", 0.25f},  // the box starts from the file's interval
        // the first number after the keyword, when finite and above 0; else the box's 0.125
        {std::string("RLEV          0.125\n") + kThreeColumns, false, "", "0.125", 0.125f},
        {std::string("RLEV: 0.1\n") + kThreeColumns, false, "", "0.1", 0.1f},
        {std::string("RLEV.M 0.5 : step\n") + kThreeColumns, false, "", "0.5", 0.5f},
        {std::string("RLEV 0.01\n") + kThreeColumns, false, "", "0.01", 0.02f},  // OK's minimum
        {std::string("RLEV\tinf\n") + kThreeColumns, false, "", "0.125", 0.125f},
        {std::string("RLEV = -0.5\n") + kThreeColumns, false, "", "0.125", 0.125f},
        {std::string("RLEV 0\n") + kThreeColumns, false, "", "0.125", 0.125f},
        {std::string("RLEV 1e39\n") + kThreeColumns, false, "", "0.125", 0.125f},
        {std::string("RLEV 0.25\nRLEV none\n") + kThreeColumns, false, "", "0.125", 0.125f},  // the last line
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        std::string shown;
        ASSERT_TRUE(Load(*o, c.text, [&](DialogUser& u) {
            shown = u.Text(IDC_INTERVAL);
            if (c.type)
                u.Type(IDC_INTERVAL, c.typed);
            u.PressOK();
        }));
        EXPECT_EQ(shown, c.shown) << c.text.substr(0, 10);
        EXPECT_EQ(Curve(*o, 0)->m_fInterval, c.interval) << "typed '" << c.typed << "'";
    }
}

TEST_F(CurveLoadScenario, TheForwardTextSampleComesUpWithItsInterval)
{
    auto o = Create("Vorlane.CurveData");
    std::string shown;
    host.AnswerNextDialog([&](DialogUser& u) {
        shown = u.Text(IDC_INTERVAL);
        u.PressOK();
    });
    ASSERT_TRUE(Method(*o, "Load", {S(host.DataPath("samples/forward.txt"))}));
    EXPECT_EQ(shown, "0.125");
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 3);
    auto ac = Curve(*o, 2);
    EXPECT_EQ(ac->m_strName, "AC");
    EXPECT_EQ(ac->m_fInterval, 0.125f);
    EXPECT_EQ(ac->m_arrData.GetSize(), 9);
}

TEST_F(CurveLoadScenario, ValidationKeepsTheDialogOpenEndDepthFirst)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> first, second;
    bool openAfterFirst = false, openAfterSecond = false;
    ASSERT_TRUE(Load(*o, kThreeColumns, [&](DialogUser& u) {
        u.Type(IDC_END_DEPTH, "8000.5");
        u.Type(IDC_START_DEPTH, "-1");
        u.PressOK();
        openAfterFirst = u.IsOpen();
        first = u.Messages();
        u.Type(IDC_END_DEPTH, "8000");
        u.PressOK();
        openAfterSecond = u.IsOpen();
        second = u.Messages();
        u.Type(IDC_START_DEPTH, "abc");
        u.PressOK();
        u.Type(IDC_START_DEPTH, "0");
        u.PressOK();
    }));
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(openAfterSecond);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[0].find("8000"), std::string::npos) << first[0];  // the range message
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_TRUE(host.TakeMessages().size() >= 3);
}

TEST_F(CurveLoadScenario, NamingDecidesWhatIsBuilt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> names;  // given after the dialog opened
        bool closes;
        std::vector<std::string> curves;
    };
    const Case cases[] = {
        {"an unnamed column is skipped", {{1, ""}}, true, {"AC"}},
        {"depth alone gives no curve", {{1, ""}, {2, ""}}, true, {}},
        {"no depth column: OK does nothing", {{0, ""}}, false, {}},
        {"own names are taken", {{1, "GAMMA"}, {2, "SONIC"}}, true, {"GAMMA", "SONIC"}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        bool open = false;
        const bool ok = Load(*o, kThreeColumns, [&](DialogUser& u) {
            for (const auto& [column, name] : c.names)
                u.NameColumn(column, name);
            u.PressOK();
            open = u.IsOpen();
            EXPECT_TRUE(u.Messages().empty()) << c.what;
        });
        EXPECT_EQ(ok, c.closes) << c.what;
        EXPECT_EQ(open, !c.closes) << c.what;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), static_cast<short>(c.curves.size())) << c.what;
        for (std::size_t n = 0; n < c.curves.size(); ++n)
            EXPECT_EQ(Curve(*o, static_cast<int>(n))->m_strName, c.curves[n]) << c.what;
    }
}

TEST_F(CurveLoadScenario, DepthWordFollowsTheHeaderNames)
{
    struct Case { const char* what; const char* text; int depthColumn; };
    const Case cases[] = {
        // "项目名称" lines name the columns after the marker; no DEPTH among them: "DEPT".
        {"DEPT when no DEPTH", "项目名称 DEPT GR\n1 2\n", 0},
        // With DEPTH and DEPT both present DEPTH wins; TVDEPTH holds it.
        {"DEPTH before DEPT", "DEPT TVDEPTH GR\n1 5 2\n", 1},
        // No header at all: "深度" from the default list.
        {"深度 without a header", "1 2\n3 4\n", -1},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        const bool ok = Load(*o, c.text, [&](DialogUser& u) {
            if (c.depthColumn < 0) {
                EXPECT_EQ(u.OfferedNames().at(0), "深度");
                u.NameColumn(0, "深度");
                u.NameColumn(1, "GR");
            }
            if (c.depthColumn == 1)
                u.NameColumn(0, "");  // DEPT is no curve here
            u.Type(IDC_START_ROW, "0");
            u.PressOK();
        });
        ASSERT_TRUE(ok) << c.what;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1) << c.what;
        auto gr = Curve(*o, 0);
        ASSERT_EQ(gr->m_arrData.GetSize(), c.depthColumn < 0 ? 2 : 1) << c.what;
        EXPECT_EQ(gr->m_arrData[0].value, 2) << c.what;
    }
}

// Upper-casing the header leaves double-byte names whole (測 and 時 have trail bytes "y" and
// "r"), and the names list keeps 東, whose trail byte is "|".
TEST_F(CurveLoadScenario, DoubleByteNamesAreOfferedAndNamedWhole)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> offered;
    ASSERT_TRUE(Load(*o, "depth 測深 聲波時差 東\n100 1 2 3\n150 4 5 6\n", [&](DialogUser& u) {
        offered = u.OfferedNames();
        u.PressOK();
    }));
    EXPECT_EQ(offered, (std::vector<std::string>{"DEPTH", "測深", "聲波時差", "東"}));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 3);
    const char* names[] = {"測深", "聲波時差", "東"};
    for (int n = 0; n < 3; ++n) {
        auto curve = Curve(*o, n);
        ASSERT_TRUE(curve) << n;
        EXPECT_EQ(curve->m_strName, names[n]);
        ASSERT_EQ(curve->m_arrData.GetSize(), 2);
        EXPECT_EQ(curve->m_arrData[1].value, 4 + n);
    }
}

// Files whose header the dialog comes up with, imported with OK alone.
TEST_F(CurveLoadScenario, OkAloneGivesNullForCellsWithoutANumberAndKeepsColumnsApart)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> offered;
        std::vector<std::string> curves;
        std::vector<Points> points;
    };
    const Case cases[] = {
        {"cells without a number; a depth without one leaves its row out",
         "#DEPTH GR AC\n100 nan 1\n150 -1.#IND 2\nx 5 6\n200 7\n", {"#DEPTH", "GR", "AC"}, {"GR", "AC"},
         {{{100, kNull}, {150, kNull}, {200, 7}}, {{100, 1}, {150, 2}, {200, kNull}}}},
        {"an empty field is an empty cell", "#DEPTH,GR,SP\n100,3,\n150,,6\n,4,5\n", {"#DEPTH", "GR", "SP"},
         {"GR", "SP"}, {{{100, 3}, {150, kNull}}, {{100, kNull}, {150, 6}}}},
        {"quoted names and cells", "#DEPTH,\"GR\",\"SP\"\r\n\"100\",\"3\",\"\"\r\n", {"#DEPTH", "GR", "SP"},
         {"GR", "SP"}, {{{100, 3}}, {{100, kNull}}}},
        {"names with blanks", "Depth (m)\tGamma Ray\n100\t\n101\t2\n", {"DEPTH (M)", "GAMMA RAY"},
         {"GAMMA RAY"}, {{{100, kNull}, {101, 2}}}},
        {"a units row between the names and the data", "DEPTH,GR,DT\nM,API,us/ft\n100,1,nan\n",
         {"DEPTH", "GR", "DT"}, {"GR", "DT"}, {{{100, 1}}, {{100, kNull}}}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        std::vector<std::string> offered;
        ASSERT_TRUE(Load(*o, c.text, [&](DialogUser& u) {
            offered = u.OfferedNames();
            u.PressOK();
        })) << c.what;
        EXPECT_EQ(offered, c.offered) << c.what;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), static_cast<short>(c.curves.size())) << c.what;
        for (std::size_t n = 0; n < c.curves.size(); ++n) {
            auto curve = Curve(*o, static_cast<int>(n));
            ASSERT_TRUE(curve) << c.what;
            EXPECT_EQ(curve->m_strName, c.curves[n]) << c.what;
            EXPECT_EQ(PointsOf(*curve), c.points[n]) << c.what << ", curve " << n;
        }
    }
}

TEST_F(CurveLoadScenario, CancelKeepsThePreviousImportAndASecondOkReplacesIt)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Load(*o, kThreeColumns, [](DialogUser& u) { u.PressOK(); }));
    EXPECT_FALSE(Load(*o, "DEPTH X\n1 2\n", [](DialogUser& u) { u.PressCancel(); }));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_EQ(Curve(*o, 1)->m_strName, "AC");
    ASSERT_TRUE(Load(*o, "DEPTH X\n1 2\n", [](DialogUser& u) { u.PressOK(); }));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1);
    EXPECT_EQ(Curve(*o, 0)->m_strName, "X");
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(1)}));
}

TEST_F(CurveLoadScenario, EmptyFileStillOpensTheDialogAndMissingFileDoesNot)
{
    auto o = Create("Vorlane.CurveData");
    int rows = -1;
    EXPECT_FALSE(Load(*o, "", [&](DialogUser& u) { rows = u.GridRows(); u.PressCancel(); }));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(host.TakeShownDialogs(), std::vector<unsigned>{8001});
    EXPECT_FALSE(Method(*o, "Load", {S(host.MissingPath())}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());
    EXPECT_EQ(host.TakeMessages().size(), 1u);
}

// Each real LAS file, imported as a user would: the first data row after "~A" typed as
// the start row, the depth column given the depth word the dialog looks up, two curves
// given names of the user's own.
TEST_F(CurveLoadScenario, RealLasFilesImportExactly)
{
    const char* files[] = {"6038187_v1.2_short.las", "alog.las", "blank_line.las", "sample_2.0.las",
                           "sample_2.0_tab_dlm.las", "6038187_v1.2.las", "sample_big.las"};
    for (const char* file : files) {
        std::ifstream in(host.DataPath(std::string("las/") + file), std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        // The rows of the data section, as the grid numbers them (visible lines from 0).
        std::istringstream lines(whole.str());
        std::string line;
        int row = 0, dataRow = -1;
        std::vector<std::vector<double>> expected;
        while (std::getline(lines, line)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            if (dataRow >= 0) {
                std::istringstream cells(line);
                std::vector<double> values;
                std::string cell;
                while (cells >> cell && values.size() < 3)
                    values.push_back(AtoF(cell.c_str()));
                if (values[0] >= 0 && values[0] <= 8000)
                    expected.push_back(values);
            }
            if (line.rfind("~A", 0) == 0)
                dataRow = row + 1;
            ++row;
        }
        ASSERT_GT(dataRow, 0) << file;

        auto o = Create("Vorlane.CurveData");
        host.AnswerNextDialog([&](DialogUser& u) {
            std::string joined;
            for (const std::string& n : u.OfferedNames())
                joined += n + "|";
            std::string depthWord = "深度";
            for (const char* w : {"#DEPTH", "#depth", "DEPTH", "depth", "DEPT", "dept"}) {
                if (joined.find(w) != std::string::npos) {
                    depthWord = w;
                    break;
                }
            }
            for (int c = 0; c < u.GridColumns(); ++c)
                u.NameColumn(c, "");
            u.NameColumn(0, depthWord);
            u.NameColumn(1, "C1");
            u.NameColumn(2, "C2");
            u.Type(IDC_START_ROW, std::to_string(dataRow));
            u.PressOK();
        });
        ASSERT_TRUE(Method(*o, "Load", {S(host.DataPath(std::string("las/") + file))})) << file;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2) << file;
        for (int n = 0; n < 2; ++n) {
            auto curve = Curve(*o, n);
            ASSERT_TRUE(curve) << file;
            ASSERT_EQ(curve->m_arrData.GetSize(), static_cast<int>(expected.size())) << file;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(curve->m_arrData[static_cast<int>(i)].depth, expected[i][0]) << file << " row " << i;
                ASSERT_EQ(curve->m_arrData[static_cast<int>(i)].value, expected[i][1 + n]) << file << " row " << i;
            }
        }
    }
}

class CurveLoadCopyScenario : public InteractiveScenario {};

TEST_F(CurveLoadCopyScenario, TheDataNameDialogNamesTheCurveAndSetsLoadNext)
{
    auto o = Create("Vorlane.CurveData");
    const std::string path = host.WriteFixture("quick.txt", "DEPTH GR\n100 1\n100.5 2\n");
    std::string shownName;
    int shownCheck = -1;
    host.AnswerNextDialog([&](DialogUser& u) {
        shownName = u.Text(IDC_DATA_NAME);
        shownCheck = u.Check(IDC_CONTINUE);
        u.Type(IDC_DATA_NAME, "GR run 2");
        u.SetCheck(IDC_CONTINUE, 1);
        u.PressOK();
    });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_EQ(shownName, "NewData");
    EXPECT_EQ(shownCheck, 0);
    EXPECT_TRUE(Get(*o, "LoadNext").AsBool());
    auto curve = Pasted<CCurverClipboard>(KitKind::Curve);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->m_strName, "GR run 2");
    EXPECT_EQ(curve->m_arrData.GetSize(), 2);
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 0);  // the object's own collection is untouched

    // The next call starts from the defaults again; a clear box sets LoadNext back.
    host.AnswerNextDialog([&](DialogUser& u) {
        shownName = u.Text(IDC_DATA_NAME);
        shownCheck = u.Check(IDC_CONTINUE);
        u.Type(IDC_DATA_NAME, "");
        u.PressOK();
    });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_EQ(shownName, "NewData");
    EXPECT_EQ(shownCheck, 0);
    EXPECT_FALSE(Get(*o, "LoadNext").AsBool());
    EXPECT_EQ(Pasted<CCurverClipboard>(KitKind::Curve)->m_strName, "");
}

TEST_F(CurveLoadCopyScenario, NameLengthCancelRefusedTextAndMissingFile)
{
    auto o = Create("Vorlane.CurveData");
    const std::string path = host.WriteFixture("quick.txt", "100 1\n100.5 2\n");
    const std::string name64(64, 'n');
    bool openAfter65 = false;
    host.AnswerNextDialog([&](DialogUser& u) {
        u.Type(IDC_DATA_NAME, name64 + "x");  // typing stops at the limit
        u.PressOK();
        openAfter65 = u.IsOpen();
    });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_FALSE(openAfter65);
    EXPECT_EQ(Pasted<CCurverClipboard>(KitKind::Curve)->m_strName, name64);

    Put(*o, "LoadNext", Value::Bool(true));
    host.ClearClipboard();
    host.AnswerNextDialog([](DialogUser& u) { u.SetCheck(IDC_CONTINUE, 0); u.PressCancel(); });
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_TRUE(Get(*o, "LoadNext").AsBool());
    EXPECT_EQ(host.ClipboardFormatNames(), std::vector<std::string>{"CF_TEXT"});

    host.TakeShownDialogs();
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("letter.txt", "Dear user,\nhello\n"))}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());  // a refused text shows no dialog
    EXPECT_EQ(ClipText(), "Dear user,\nhello\n");

    EXPECT_FALSE(Method(*o, "LoadCopy", {S(host.MissingPath())}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());
    EXPECT_EQ(host.TakeMessages().size(), 1u);
}

}  // namespace vorlane::test
