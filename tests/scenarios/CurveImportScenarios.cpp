// The interactive curve imports: Load with the curve paste dialog, LoadCopy with the
// data-name dialog, played as a user would.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/CCurverClipboard.h"
#include "tests/scenarios/Scenario.h"
#include "text/Number.h"

namespace vorlane::test {

namespace {

// Grid row 0 is the header and rows 1 to 4 hold the depths 100 to 250, so a start row of 1 reaches
// the first depth and a start row of 3 begins at 200. The range, interval and naming tests below
// state their results against these numbers, so a changed cell here changes what they must expect.
const char kThreeColumns[] =
    "#DEPTH GR AC\n"
    "100 10 200\n"
    "150 11 210\n"
    "200 12 220\n"
    "250 13 230\n";

// The real LAS files of the shared test data.
std::vector<std::string> LasFiles()
{
    // The names are relative to the las folder. Each ends in a four-character extension, because
    // the import test cuts off exactly four characters to find the matching .tsv file.
    return {"6038187_v1.2.las", "6038187_v1.2_short.las", "alog.las", "autodepthindex_FT.las",
            "blank_line.las", "data_characters.las", "index_null.las", "issue83.las",
            "mnemonic_duplicate.las", "null_policy_9999.las", "sample_2.0.las", "sample_2.0_based.las",
            "sample_2.0_tab_dlm.las", "sample_3.0.las", "sample_TVD.las", "sample_big.las",
            "sample_str_in_data.las", "sample_wrapped.las", "encodings_utf8.las", "encodings_utf8wbom.las",
            "encodings_utf16lebom.las"};
}

// The cast matters where char is signed: a byte such as 0xC9 would be negative there and would
// pass as less than 0x80.
bool IsAscii(const std::string& s)
{
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The import upper-cases header names while the reference results keep the file's spelling, so
// names are matched without regard to case. The casts keep toupper defined, since a negative
// argument other than EOF is not allowed.
bool SameAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A reference reader's result (expected/*.tsv): the index's depths and each curve that has
// a number, "nan" standing for the kit's null. A file whose index holds no number has no
// curves.
struct LasExpected {
    // One column of the reference table. Its values run parallel to depths: values[i] belongs to
    // depths[i], and both have the same length.
    struct Curve {
        std::string name;
        std::vector<double> values;
    };
    std::vector<double> depths;
    std::vector<Curve> curves;
};

// Splits at each tab and keeps empty cells, so a cell's position stays its column number: "a", two
// tabs and "b" give "a", "" and "b". An empty line gives one empty cell, not none.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab the count is npos, which makes substr take the rest of the line as
        // the last cell.
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// Turns one reference cell into a number. "nan" is caught before strtod, which would otherwise
// give a real NaN that equals nothing, itself included. The rest must be consumed whole, so "12x"
// is refused. Since "nan" also returns true, the caller has to tell a null from a real number by
// looking at the cell.
bool ReferenceNumber(const std::string& cell, double& value)
{
    if (cell == "nan") {
        value = -999.25;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(cell.c_str(), &end);
    return !cell.empty() && *end == '\0';
}

// Reads the table row by row into columns, noting on the way which columns ever held a real
// number, and afterwards keeps just those. Column 0 is the index and goes to depths; the others
// become curves named by the first line.
LasExpected ReadExpected(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = SplitTabs(line);
    std::vector<LasExpected::Curve> columns(names.size());
    std::vector<bool> numeric(names.size(), false);
    bool indexIsNumeric = true;
    LasExpected out;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CRLF line in place. Left there, it would end
        // up in the last cell, and ReferenceNumber would refuse "5\r" because strtod stops before
        // the end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> cells = SplitTabs(line);
        for (std::size_t c = 0; c < names.size(); ++c) {
            // A row shorter than the header leaves its absent cells at the null value, so the
            // columns stay equally long.
            double v = -999.25;
            const bool number = c < cells.size() && ReferenceNumber(cells[c], v);
            // Once set, the flag stays set. A null cell does not set it: a column reading nan,
            // nan, 3 is kept, while one of nan alone is dropped later.
            numeric[c] = numeric[c] || (number && (c >= cells.size() || cells[c] != "nan"));
            if (c == 0) {
                // A single index cell that is missing, "nan" or not a number clears the flag for
                // the rest of the file.
                indexIsNumeric = indexIsNumeric && number && cells[0] != "nan";
                out.depths.push_back(v);
            } else {
                columns[c].values.push_back(v);
            }
        }
    }
    // The empty result tells the LAS test that the load must be refused, so it expects one message
    // in place of curves.
    if (!indexIsNumeric || out.depths.empty())
        return LasExpected{};
    // Starts at 1 because column 0 is already in depths. Dropped columns leave no gap, and the
    // others keep their file order, on which the matching in the LAS test relies.
    for (std::size_t c = 1; c < names.size(); ++c) {
        if (numeric[c]) {
            columns[c].name = names[c];
            out.curves.push_back(std::move(columns[c]));
        }
    }
    return out;
}

// Gives the depths in stored order without sorting, so a comparison also checks the order of the
// points.
std::vector<double> Depths(const CCurverClipboard& c)
{
    std::vector<double> out;
    for (const CurvePoint& p : c.m_arrData.Items())
        out.push_back(p.depth);
    return out;
}

using Points = std::vector<std::pair<double, double>>;

// Depth and value pairs in stored order, compared exactly with ==. That works for nulls too, since
// they are an ordinary number here and not NaN.
Points PointsOf(const CCurverClipboard& c)
{
    Points out;
    for (const CurvePoint& p : c.m_arrData.Items())
        out.emplace_back(p.depth, p.value);
    return out;
}

// The value is a whole number of quarters, so it is exact in binary and can be tested with ==, in
// float as well as in double.
constexpr double kNull = -999.25;

}  // namespace

// Runs the object's Load with a scripted user and then fetches the curves it built through the
// object's Copy. The script runs while Load is showing the dialog, so tests save what they see in
// local variables and check most of it after the call.
class CurveLoadScenario : public InteractiveScenario {
protected:
    // n counts the built curves from 0, not the grid columns: with the depth in column 0 and
    // nothing skipped, curve 0 comes from column 1.
    std::unique_ptr<CCurverClipboard> Curve(HostObject& o, int n)
    {
        return Copied<CCurverClipboard>(o, n, KitKind::Curve);
    }

    // Writes the text to a fixture file and loads it. The result is that of the object's method:
    // true when OK closed the dialog, false after Cancel or when OK was refused.
    bool Load(HostObject& o, const std::string& text, DialogScript script)
    {
        // The script has to be queued before the call, because Load brings up its dialog while it
        // runs and does not return until the user is done.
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
    EXPECT_EQ(host.TakeShownDialogs(), std::vector<unsigned>{IDD_CURVE_PASTE});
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
    // Both bounds belong to the range: 150 to 200 keeps both samples, while 150.1 to 199.9 lies
    // between them and keeps none. Start row 3 skips the header, 100 and 150. Start row 9 is past
    // the last row, 4, and leaves nothing.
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
        // Even when no depth falls in the range both curves are built, just without points, so the
        // count is 2 in each case.
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
        EXPECT_EQ(Depths(*Curve(*o, 0)), c.depths) << c.start << ".." << c.end << " row " << c.row;
    }
}

// A general number parser would take 0x10 as 16 and would accept inf and nan; as depth cells none
// of them counts. "-.e1" has no digit before its exponent and is refused too. What remains is 1e2,
// which is 100, and .5, in file order.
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
    // shown is the box's text when the dialog opens, interval what the curve ends up with. type
    // says whether the user types at all, which sets a cleared box (true with "") apart from an
    // untouched one (false).
    struct Case { std::string text; bool type; std::string typed; std::string shown; float interval; };
    const std::string withRlev = std::string("RLEV\t0.25\n") + kThreeColumns;
    // A typed value that is no plain decimal number or lies below 0.02 gives 0.02, so 0.01, 0, abc
    // and an empty box end alike, while 0.0625 stays as it is. A number in the file is judged
    // earlier, when the box is filled: "RLEV 0.01" still shows 0.01 and is raised at OK. 1e39 is
    // beyond the largest float, about 3.4e38, so the box keeps 0.125.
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
        // The first ten characters are enough to show which RLEV line failed; the cases without
        // such a line are told apart by the typed text in the next check.
        EXPECT_EQ(shown, c.shown) << c.text.substr(0, 10);
        EXPECT_EQ(Curve(*o, 0)->m_fInterval, c.interval) << "typed '" << c.typed << "'";
    }
}

TEST_F(CurveLoadScenario, TheForwardTextSampleComesUpWithItsInterval)
{
    auto o = Create("Vorlane.CurveData");
    std::string shown;
    // The script is queued by hand here, because the Load helper would write a new fixture and
    // this test reads an existing sample file.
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

// Both bounds start out of range, each just past its limit, and are corrected one at a time. A
// refused OK reports one problem and leaves the dialog open, so the order of the checks shows in
// the messages.
TEST_F(CurveLoadScenario, ValidationKeepsTheDialogOpenEndDepthFirst)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> first, second;
    bool openAfterFirst = false, openAfterSecond = false;
    ASSERT_TRUE(Load(*o, kThreeColumns, [&](DialogUser& u) {
        u.Type(IDC_END_DEPTH, "999999.5");
        u.Type(IDC_START_DEPTH, "-99999.01");
        u.PressOK();
        openAfterFirst = u.IsOpen();
        // The messages pile up over the dialog's life, so the first OK's list is copied before the
        // next one adds to it: one entry here, two after the second OK.
        first = u.Messages();
        // The limit itself is accepted, as -99999 is for the start depth below. The next refusal
        // therefore concerns the start depth, still -99999.01.
        u.Type(IDC_END_DEPTH, "999999");
        u.PressOK();
        openAfterSecond = u.IsOpen();
        second = u.Messages();
        // Text that is no number is refused like a value out of range, which adds the third
        // message counted at the end.
        u.Type(IDC_START_DEPTH, "abc");
        u.PressOK();
        u.Type(IDC_START_DEPTH, "-99999");
        u.PressOK();
    }));
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(openAfterSecond);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0], "请输入一个介于 -99999 和 999999 之间的数字。");  // the range message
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
        const char* message;  // shown by OK, or null
    };
    const Case cases[] = {
        {"an unnamed column is skipped", {{1, ""}}, true, {"AC"}, nullptr},
        {"depth alone gives no curve", {{1, ""}, {2, ""}}, true, {}, nullptr},
        {"no depth column: OK says which name it needs", {{0, ""}}, false, {},
         "找不到深度列：请把深度所在的列命名为“#DEPTH”。"},
        {"own names are taken", {{1, "GAMMA"}, {2, "SONIC"}}, true, {"GAMMA", "SONIC"}, nullptr},
        {"blanks around a typed name are dropped", {{1, " GAMMA\t"}, {2, "\tSONIC  "}}, true, {"GAMMA", "SONIC"}, nullptr},
        {"a name of blanks clears the column", {{1, " \t "}}, true, {"AC"}, nullptr},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        bool open = false;
        const bool ok = Load(*o, kThreeColumns, [&](DialogUser& u) {
            for (const auto& [column, name] : c.names)
                u.NameColumn(column, name);
            u.PressOK();
            open = u.IsOpen();
            const std::vector<std::string> messages = u.Messages();
            if (c.message)
                EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
            else
                EXPECT_TRUE(messages.empty()) << c.what;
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
    // depthColumn -1: no header, so the user names the columns "深度" and "GR".
    struct Case { const char* what; const char* text; int depthColumn; int notCurve; };
    // The numbers show which column was taken as depth: the right one holds 1, GR holds 2 and a
    // wrong candidate holds 5. In "DEPT TVDEPTH GR" with 1 5 2, a depth of 5 would mean that
    // TVDEPTH was taken.
    const Case cases[] = {
        {"DEPT when no DEPTH", "项目名称 DEPT GR\n1 2\n", 0, -1},
        {"a name holding DEPTH is not taken for it", "DEPT TVDEPTH GR\n1 5 2\n", 0, 1},
        {"nor one after it", "TVDEPTH DEPT GR\n5 1 2\n", 1, 0},
        {"a name starting with DEPTH is", "DEPTH_M TVDEPTH GR\n1 5 2\n", 0, 1},
        {"DEPTH before DEPT", "DEPT DEPTH(M) GR\n5 1 2\n", 1, 0},
        {"深度 without a header", "1 2\n3 4\n", -1, -1},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        const bool ok = Load(*o, c.text, [&](DialogUser& u) {
            if (c.depthColumn < 0) {
                EXPECT_EQ(u.OfferedNames().at(0), "深度");
                u.NameColumn(0, "深度");
                u.NameColumn(1, "GR");
            }
            // The other depth-like column would become a curve of its own. Clearing its name
            // leaves GR as the one curve, at index 0.
            if (c.notCurve >= 0)
                u.NameColumn(c.notCurve, "");
            // Without a header the first data line is row 0 and would be skipped by the default
            // start row of 1. In the cases with a header row 0 holds no depth, so starting there
            // adds no point.
            u.Type(IDC_START_ROW, "0");
            u.PressOK();
        });
        ASSERT_TRUE(ok) << c.what;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1) << c.what;
        auto gr = Curve(*o, 0);
        ASSERT_EQ(gr->m_arrData.GetSize(), c.depthColumn < 0 ? 2 : 1) << c.what;
        EXPECT_EQ(gr->m_arrData[0].depth, 1) << c.what;
        EXPECT_EQ(gr->m_arrData[0].value, 2) << c.what;
    }
}

// Upper-casing the header leaves double-byte names whole (測 and 時 have trail bytes "y" and
// "r"), and the names list keeps 東, whose trail byte is "|".
TEST_F(CurveLoadScenario, DoubleByteNamesAreOfferedAndNamedWhole)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> offered;
    // The lower-case "depth" comes back as "DEPTH", which proves that the header did pass through
    // the upper-casing that the other names must survive.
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
        // The second row is 150 4 5 6, so curve 0 holds 4, curve 1 holds 5 and curve 2 holds 6. A
        // name split in two would shift these columns.
        EXPECT_EQ(curve->m_arrData[1].value, 4 + n);
    }
}

// A depth word is a word of the line, never the second byte of a double-byte character
// and the letters after it: 0x81 0x44 is one character, so the first line names nothing.
TEST_F(CurveLoadScenario, DepthWordNeverStartsInsideADoubleByteCharacter)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> offered;
    // The literal is split after \x81 because a hex escape takes as many hex digits as follow:
    // joined, the D and E of DEPTH would become part of the escape.
    ASSERT_TRUE(Load(*o, "\x81" "DEPTH NOTE\n#DEPTH GR\n100 1\n150 2\n", [&](DialogUser& u) {
        offered = u.OfferedNames();
        u.PressOK();
    }));
    EXPECT_EQ(offered, (std::vector<std::string>{"#DEPTH", "GR"}));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1);
    auto curve = Curve(*o, 0);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->m_strName, "GR");
    EXPECT_EQ(curve->m_arrData.GetSize(), 2);
}

// Files whose header the dialog comes up with, imported with OK alone.
TEST_F(CurveLoadScenario, OkAloneGivesNullForCellsWithoutANumberAndKeepsColumnsApart)
{
    // The entries of curves and points belong together by index: points[n] is the full content of
    // the curve named curves[n].
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> offered;
        std::vector<std::string> curves;
        std::vector<Points> points;
    };
    // In the first case the row "x 5 6" has no depth and vanishes from both curves, while "200 7"
    // stays and gives AC a null at 200. A missing value thus never removes a point; a missing
    // depth removes it from each curve. The units row drops out by the same rule, as "M" is no
    // depth.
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
            // Comparing whole lists of points also catches a value that slipped into the
            // neighbouring column, or a row too many.
            EXPECT_EQ(PointsOf(*curve), c.points[n]) << c.what << ", curve " << n;
        }
    }
}

TEST_F(CurveLoadScenario, CancelKeepsThePreviousImportAndASecondOkReplacesIt)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Load(*o, kThreeColumns, [](DialogUser& u) { u.PressOK(); }));
    // Cancel gives false and leaves the two earlier curves in place, although a different file had
    // already been read for the dialog.
    EXPECT_FALSE(Load(*o, "DEPTH X\n1 2\n", [](DialogUser& u) { u.PressCancel(); }));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_EQ(Curve(*o, 1)->m_strName, "AC");
    ASSERT_TRUE(Load(*o, "DEPTH X\n1 2\n", [](DialogUser& u) { u.PressOK(); }));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1);
    EXPECT_EQ(Curve(*o, 0)->m_strName, "X");
    // The second import replaced the collection and did not add to it, so index 1, valid a moment
    // ago, is refused.
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(1)}));
}

TEST_F(CurveLoadScenario, EmptyFileStillOpensTheDialogAndMissingFileDoesNot)
{
    auto o = Create("Vorlane.CurveData");
    int rows = -1;
    EXPECT_FALSE(Load(*o, "", [&](DialogUser& u) { rows = u.GridRows(); u.PressCancel(); }));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(host.TakeShownDialogs(), std::vector<unsigned>{IDD_CURVE_PASTE});
    EXPECT_FALSE(Method(*o, "Load", {S(host.MissingPath())}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());
    EXPECT_EQ(host.TakeMessages().size(), 1u);
}

// A file of many megabytes is read, copied and indexed in parts side by side: every row comes
// through, those at the parts' seams too, with its exact numbers.
TEST_F(CurveLoadScenario, AFileOfManyMegabytesBringsEveryRow)
{
    std::string text = "#DEPTH GR AC\r\n";
    Points gr, ac;
    char line[64];
    int lines = 0;
    for (int i = 0; text.size() < (10u << 20); ++i, ++lines) {
        const double depth = 1000 + i / 128.0;  // seven decimals, exactly
        std::snprintf(line, sizeof line, "%.7f %d %d\r\n%s", depth, i % 1000, i, i % 1000 == 999 ? "\r\n" : "");
        text += line;
        gr.emplace_back(depth, i % 1000);
        ac.emplace_back(depth, i);
    }
    auto o = Create("Vorlane.CurveData");
    int rows = 0;
    ASSERT_TRUE(Load(*o, text, [&](DialogUser& u) {
        rows = u.GridRows();
        u.PressOK();
    }));
    EXPECT_EQ(rows, static_cast<int>(gr.size()) + 1);
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_TRUE(PointsOf(*Curve(*o, 0)) == gr);
    EXPECT_TRUE(PointsOf(*Curve(*o, 1)) == ac);

    // Rows out of the range here and there among the many: the others, each with its own values.
    std::string scattered = "#DEPTH GR AC\n";
    gr.clear();
    ac.clear();
    for (int i = 0; i < lines; ++i) {
        const bool deep = i % 997 == 5 || i % 65536 == 0;
        const double depth = deep ? 9000.5 : 1000 + i / 128.0;
        std::snprintf(line, sizeof line, "%.7f %d %d\n", depth, i % 1000, i);
        scattered += line;
        if (!deep) {
            gr.emplace_back(depth, i % 1000);
            ac.emplace_back(depth, i);
        }
    }
    ASSERT_TRUE(Load(*o, scattered, [&](DialogUser& u) {
        u.Type(IDC_END_DEPTH, "9000");
        u.PressOK();
    }));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_TRUE(PointsOf(*Curve(*o, 0)) == gr);
    EXPECT_TRUE(PointsOf(*Curve(*o, 1)) == ac);
}

// Every real LAS file, imported by a user who only presses OK: each curve of the reference
// reader's result that has a value, in file order, with the names, depths and values (the
// file's NULL and missing values as the kit's null) exactly.
TEST_F(CurveLoadScenario, RealLasFilesImportExactlyWithOkAlone)
{
    SKIP_WITHOUT_TESTDATA();
    for (const std::string& file : LasFiles()) {
        SCOPED_TRACE(file);
        const LasExpected expected = ReadExpected(host.DataPath("las/expected/" + file.substr(0, file.size() - 4) + ".tsv"));
        auto o = Create("Vorlane.CurveData");
        std::vector<std::string> messages;
        host.AnswerNextDialog([&](DialogUser& u) {
            u.PressOK();
            messages = u.Messages();
        });
        const bool ok = Method(*o, "Load", {S(host.DataPath("las/" + file))});
        if (expected.curves.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(messages.size(), 1u);  // the dialog says why it stays open
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_TRUE(messages.empty()) << messages.front();
        // Curves come in column order; columns the reference reader found no value in (all
        // NULL) may come as curves of nulls too.
        const int count = Get(*o, "CopyCvrNum").AsShort();
        std::vector<std::unique_ptr<CCurverClipboard>> curves;
        for (int n = 0; n < count; ++n)
            curves.push_back(Curve(*o, n));
        std::size_t next = 0;
        for (const LasExpected::Curve& want : expected.curves) {
            // a name code page 936 cannot spell is matched by its place among such names
            while (next < curves.size() && !(IsAscii(want.name) ? SameAsciiCase(curves[next]->m_strName.str(), want.name)
                                                               : !IsAscii(curves[next]->m_strName.str()) ||
                                                                     curves[next]->m_strName.str().find('?') != std::string::npos))
                ++next;
            ASSERT_LT(next, curves.size()) << want.name;
            const CCurverClipboard& curve = *curves[next++];
            EXPECT_GT(curve.m_fInterval, 0.0f);
            ASSERT_EQ(curve.m_arrData.GetSize(), static_cast<int>(expected.depths.size())) << want.name;
            for (std::size_t i = 0; i < expected.depths.size(); ++i) {
                const CurvePoint& p = curve.m_arrData[static_cast<int>(i)];
                ASSERT_EQ(p.depth, expected.depths[i]) << want.name << " row " << i;
                ASSERT_EQ(p.value, want.values[i]) << want.name << " row " << i;
            }
        }
    }
}

// LoadCopy puts its curve straight on the clipboard, so these tests read it back with Pasted and
// not through the object's Copy.
class CurveLoadCopyScenario : public InteractiveScenario {};

TEST_F(CurveLoadCopyScenario, TheDataNameDialogNamesTheCurveAndSetsLoadNext)
{
    auto o = Create("Vorlane.CurveData");
    const std::string path = host.WriteFixture("quick.txt", "DEPTH GR\n100 1\n100.5 2\n");
    std::string shownName;
    int shownCheck = -1;
    // The box states are read before anything is typed, so they show the dialog's defaults.
    // Ticking IDC_CONTINUE is what makes LoadNext true after OK.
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
        // An empty name is accepted and stored as it is; the default does not come back in its
        // place.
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
        // 65 characters are typed and 64 arrive, so OK has nothing to refuse and the dialog closes
        // with the shortened name.
        u.Type(IDC_DATA_NAME, name64 + "x");  // typing stops at the limit
        u.PressOK();
        openAfter65 = u.IsOpen();
    });
    ASSERT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_FALSE(openAfter65);
    EXPECT_EQ(Pasted<CCurverClipboard>(KitKind::Curve)->m_strName, name64);

    // LoadNext is set beforehand and the script clears the box before Cancel. If it is still true
    // afterwards, Cancel did not carry the box over.
    Put(*o, "LoadNext", Value::Bool(true));
    host.ClearClipboard();
    host.AnswerNextDialog([](DialogUser& u) { u.SetCheck(IDC_CONTINUE, 0); u.PressCancel(); });
    // Unlike Load, a cancelled LoadCopy still returns true. What it leaves on the clipboard is
    // plain text, with no curve format beside it.
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(path)}));
    EXPECT_TRUE(Get(*o, "LoadNext").AsBool());
    EXPECT_EQ(host.ClipboardFormatNames(), std::vector<std::string>{"CF_TEXT"});

    // Empties the record of the earlier dialogs, so the check after the letter concerns that call
    // alone.
    host.TakeShownDialogs();
    EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("letter.txt", "Dear user,\nhello\n"))}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());  // a refused text shows no dialog
    EXPECT_EQ(ClipText(), "Dear user,\nhello\n");

    // The missing file is the one case here that returns false; cancelled and refused texts both
    // count as success.
    EXPECT_FALSE(Method(*o, "LoadCopy", {S(host.MissingPath())}));
    EXPECT_TRUE(host.TakeShownDialogs().empty());
    EXPECT_EQ(host.TakeMessages().size(), 1u);
}

}  // namespace vorlane::test
