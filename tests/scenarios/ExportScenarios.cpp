// Comma- and tab-separated exports of real logs (testdata/exports) through the curve Load,
// with a user who only presses OK: every expected curve arrives exactly.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// An expected/ file: the names of its first line, then one row of cells per line.
struct Expected {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    return cells;
}

Expected ReadExpected(const std::string& path)
{
    Expected e;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (e.names.empty())
            e.names = SplitTabs(line);
        else if (!line.empty())
            e.rows.push_back(SplitTabs(line));
    }
    return e;
}

// A cell as the import must give it: "nan" is the kit's null.
double ExpectedValue(const std::string& cell)
{
    return cell == "nan" ? -999.25 : std::strtod(cell.c_str(), nullptr);
}

}  // namespace

using Points = std::vector<std::pair<double, double>>;
constexpr double kNull = -999.25;

// A small export, what the dialog offers for it, and the curves (or discrete data) OK alone
// gives: their names and points.
struct SmallExport {
    const char* what;
    std::string text;
    std::vector<std::string> offered;
    std::vector<std::string> names;
    std::vector<Points> points;
};

class ExportScenario : public InteractiveScenario {
protected:
    // Loads the text as the ProgID's Load with a user who only presses OK; the offered
    // names into offered.
    bool LoadWithOk(HostObject& o, const std::string& text, std::vector<std::string>& offered)
    {
        host.AnswerNextDialog([&](DialogUser& u) {
            offered = u.OfferedNames();
            u.PressOK();
        });
        return Method(o, "Load", {S(host.WriteFixture("export.csv", text))});
    }

    // Each case through the ProgID's Load with OK alone: its offered names, objects and points.
    template <class Object>
    void ExpectEach(const char* progId, KitKind kind, const std::vector<SmallExport>& cases)
    {
        for (const SmallExport& c : cases) {
            SCOPED_TRACE(c.what);
            auto o = Create(progId);
            std::vector<std::string> offered;
            ASSERT_TRUE(LoadWithOk(*o, c.text, offered));
            EXPECT_EQ(offered, c.offered);
            EXPECT_TRUE(host.TakeMessages().empty());
            const char* count = kind == KitKind::Curve ? "CopyCvrNum" : "CopyColNum";
            ASSERT_EQ(Get(*o, count).AsShort(), static_cast<short>(c.names.size()));
            for (std::size_t n = 0; n < c.names.size(); ++n) {
                auto object = Copied<Object>(*o, static_cast<int>(n), kind);
                ASSERT_TRUE(object) << n;
                EXPECT_EQ(object->m_strName, c.names[n]);
                EXPECT_EQ(PointsOf(*object), c.points[n]) << c.names[n];
            }
        }
    }

    static Points PointsOf(const CCurverClipboard& c)
    {
        Points out;
        for (const CurvePoint& p : c.m_arrData.Items())
            out.emplace_back(p.depth, p.value);
        return out;
    }
    static Points PointsOf(const CDiscreteClipBoard& d)
    {
        Points out;
        for (const DEPTH_VALUE& p : d.m_arrPoints.Items())
            out.emplace_back(p.depth, p.value);
        return out;
    }
};

// Ragged lines, semicolons, decimal commas and text columns: each value in its own column.
TEST_F(ExportScenario, RaggedSemicolonDecimalCommaAndTextExportsImportWithOkAlone)
{
    const std::vector<std::string> three = {"DEPTH", "GR", "RHOB"};
    ExpectEach<CCurverClipboard>("Vorlane.CurveData", KitKind::Curve, {
        {"one more delimiter on each data line", "DEPTH,GR,RHOB\n100,45,2.1,\n100.5,,2.2,\n", three, {"GR", "RHOB"},
         {{{100, 45}, {100.5, kNull}}, {{100, 2.1}, {100.5, 2.2}}}},
        {"missing trailing fields", "DEPTH\tGR\tRHOB\tNPHI\n100\t45\t2.1\t0.3\n101\t47\t2.3\n102\n",
         {"DEPTH", "GR", "RHOB", "NPHI"}, {"GR", "RHOB", "NPHI"},
         {{{100, 45}, {101, 47}, {102, kNull}}, {{100, 2.1}, {101, 2.3}, {102, kNull}}, {{100, 0.3}, {101, kNull}, {102, kNull}}}},
        {"extra fields and a short line", "DEPTH,GR\n100,45,x,9\n101\n102,46\n", {"DEPTH", "GR"}, {"GR"},
         {{{100, 45}, {101, kNull}, {102, 46}}}},
        {"semicolons with decimal commas", "DEPTH;GR;RHOB\n1200,5;45,2;2,31\n1201;46,5;\n", three, {"GR", "RHOB"},
         {{{1200.5, 45.2}, {1201, 46.5}}, {{1200.5, 2.31}, {1201, kNull}}}},
        {"semicolons with points", "DEPTH;GR\n1200.5;45.2\n", {"DEPTH", "GR"}, {"GR"}, {{{1200.5, 45.2}}}},
        {"quoted decimal commas", "\"DEPTH\",\"GR\"\n\"1200,5\",\"45,2\"\n\"1201,0\",\"1,234\"\n", {"DEPTH", "GR"},
         {"GR"}, {{{1200.5, 45.2}, {1201, 1.234}}}},
        {"quoted thousands separators", "DEPTH,GR\n\"1,200.5\",45.5\n\"1,201.0\",\"1,234\"\n", {"DEPTH", "GR"},
         {"GR"}, {{{1200.5, 45.5}, {1201, 1234}}}},
        {"text columns are left unnamed", "WELL,DEPTH,FM,GR,FLAG\nA-1,100,Brent,45,True\nA-1,101,Brent,46,False\n",
         {"WELL", "DEPTH", "FM", "GR", "FLAG"}, {"GR"}, {{{100, 45}, {101, 46}}}},
    });
    ExpectEach<CDiscreteClipBoard>("Vorlane.DiscreteData", KitKind::Discrete, {
        {"semicolons and a trailing delimiter", "DEPTH;POR;LITH\n100,5;0,25;sand;\n101;0,5;shale;\n",
         {"DEPTH", "POR", "LITH"}, {"POR"}, {{{100.5, 0.25}, {101, 0.5}}}},
    });
}

// Lines above the header line (a title, a comment) that mention depth are neither names nor
// rows; the header is the line right above the data, after an optional units row.
TEST_F(ExportScenario, TheHeaderIsTheLineRightAboveTheData)
{
    const std::vector<std::string> three = {"DEPTH", "GR", "RHOB"};
    ExpectEach<CCurverClipboard>("Vorlane.CurveData", KitKind::Curve, {
        {"a title line", "Well A-1 log export, depth in metres\nDEPTH,GR,RHOB\n100,45,2.5\n", three,
         {"GR", "RHOB"}, {{{100, 45}}, {{100, 2.5}}}},
        {"a comment line", "# DEPTH GR exported\nDEPTH GR RHOB\n100 45 2.5\n", three, {"GR", "RHOB"},
         {{{100, 45}}, {{100, 2.5}}}},
        {"a title line and a units row", "Depth log of well A-1\nDEPTH\tGR\tRHOB\nm\tAPI\tg/cc\n100\t45\t2.5\n", three,
         {"GR", "RHOB"}, {{{100, 45}}, {{100, 2.5}}}},
        {"a comment line between the header and the data", "DEPTH,GR,RHOB\n# depth in m, GR in API\n100,45,2.5\n",
         three, {"GR", "RHOB"}, {{{100, 45}}, {{100, 2.5}}}},
        {"keyword lines, a comment and the header", "RLEV 0.5\n#depth in feet\n#DEPTH GR\n100 45\n",
         {"#DEPTH", "GR"}, {"GR"}, {{{100, 45}}}},
        {"lines above the header that start with a number are no rows",
         "Survey 2021\n2021 export of well A-1, depth in m\nDEPTH GR\n100 45\n", {"DEPTH", "GR"}, {"GR"},
         {{{100, 45}}}},
    });
    ExpectEach<CDiscreteClipBoard>("Vorlane.DiscreteData", KitKind::Discrete, {
        {"a title line", "Porosity by depth, well A-1\nDEPTH,POR\n100,0.25\n", {"DEPTH", "POR"}, {"POR"},
         {{{100, 0.25}}}},
        {"a comment line below the header", "DEPTH POR\n# depth in m\n100 0.25\n", {"DEPTH", "POR"}, {"POR"},
         {{{100, 0.25}}}},
    });
}

// A row whose depth cell holds no number is not imported, and OK says how many such rows
// there were from the start row on: a line aligned with blanks among delimited ones (one
// cell under the delimiter), an empty depth, a word. A row that holds nothing but delimiters
// loses nothing and is not counted. LoadCopy, whose reader takes the lines above its first
// row for header lines, counts those under the header line, and after OK says the same.
TEST_F(ExportScenario, RowsWithoutADepthAreLeftOutAndCounted)
{
    struct Case {
        const char* what;
        const char* progId;
        std::string text;
        std::vector<std::string> messages;
        Points first;  // of the first object
        const char* startRow = nullptr;  // typed before OK
        bool quick = false;              // LoadCopy, the data-name dialog confirmed
    };
    const std::string one = "有 1 行的深度不是数字，未导入。";
    const Case cases[] = {
        {"a line aligned with blanks in a comma file", "Vorlane.CurveData",
         "DEPTH,GR,RHOB\n100,45,2.1\n101 46 2.2\n102,47,2.3\n", {one}, {{100, 45}, {102, 47}}},
        {"an empty depth, a word, a row of delimiters", "Vorlane.CurveData",
         "DEPTH,GR\n100,45\n,46\nn/a,47\n,,\n101,48\n", {"有 2 行的深度不是数字，未导入。"}, {{100, 45}, {101, 48}}},
        {"a line aligned with blanks in a tab file", "Vorlane.DiscreteData",
         "DEPTH\tPOR\n100\t0.25\n101 0.5\n102\t0.75\n", {one}, {{100, 0.25}, {102, 0.75}}},
        {"a word in a file aligned with blanks", "Vorlane.DiscreteData", "DEPTH POR\n100 0.25\nEND\n", {one},
         {{100, 0.25}}},
        {"every row with a depth", "Vorlane.CurveData", "DEPTH,GR\n100,45\n,,\n101,46\n", {}, {{100, 45}, {101, 46}}},
        {"a start row typed above the header's", "Vorlane.CurveData", "DEPTH,GR\n100,45\n101 46\n",
         {"有 2 行的深度不是数字，未导入。"}, {{100, 45}}, "0"},
        {"LoadCopy: a word under the header and its units row", "Vorlane.CurveData",
         "DEPTH GR\nM GAPI\nn/a 45\n100 46\n101 47\n", {one}, {{100, 46}, {101, 47}}, nullptr, true},
        {"LoadCopy: a word in a comma file, a row of delimiters", "Vorlane.DiscreteData",
         "# exported\nDEPTH,POR\nabc,0.25\n,,\n100,0.5\n", {one}, {{100, 0.5}}, nullptr, true},
        {"LoadCopy: titles above the header are no rows", "Vorlane.CurveData",
         "Well A\nRun 2\nDEPTH GR\n100 45\n101 46\n", {}, {{100, 45}, {101, 46}}, nullptr, true},
        {"LoadCopy: a line aligned with blanks in a comma file is a row", "Vorlane.CurveData",
         "DEPTH,GR\n100,45\n101 46\n102,47\n", {}, {{100, 45}, {101, 46}, {102, 47}}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool curve = std::string(c.progId) == "Vorlane.CurveData";
        auto o = Create(c.progId);
        host.AnswerNextDialog([&](DialogUser& u) {
            if (c.startRow)
                u.Type(IDC_START_ROW, c.startRow);
            u.PressOK();
        });
        ASSERT_TRUE(Method(*o, c.quick ? "LoadCopy" : "Load", {S(host.WriteFixture("export.csv", c.text))}));
        EXPECT_EQ(host.TakeMessages(), c.messages);
        if (curve) {
            auto object = c.quick ? Pasted<CCurverClipboard>(KitKind::Curve)
                                  : Copied<CCurverClipboard>(*o, 0, KitKind::Curve);
            ASSERT_TRUE(object);
            EXPECT_EQ(PointsOf(*object), c.first);
        } else {
            auto object = c.quick ? Pasted<CDiscreteClipBoard>(KitKind::Discrete)
                                  : Copied<CDiscreteClipBoard>(*o, 0, KitKind::Discrete);
            ASSERT_TRUE(object);
            EXPECT_EQ(PointsOf(*object), c.first);
        }
    }
}

TEST_F(ExportScenario, EachExportGivesItsCurvesExactlyWithOkAlone)
{
    SKIP_WITHOUT_TESTDATA();
    struct Case { const char* file; const char* expected; };
    const Case cases[] = {
        {"6038187_frame.csv", "6038187_frame.tsv"},            // missing values as empty fields
        {"6038187_quoted.csv", "6038187_quoted.tsv"},          // every name and depth quoted
        {"6038187_units_row.csv", "6038187_units_row.tsv"},    // a units row, "nan" cells
        {"autodepthindex_FT_frame.csv", "autodepthindex_FT_frame.tsv"},
        {"sample_big_frame.tsv", "sample_big_frame.tsv"},      // tab-separated
    };
    for (const Case& c : cases) {
        const Expected e = ReadExpected(host.DataPath(std::string("exports/expected/") + c.expected));
        ASSERT_GT(e.names.size(), 1u) << c.expected;
        auto o = Create("Vorlane.CurveData");
        host.AnswerNextDialog([](DialogUser& u) { u.PressOK(); });
        ASSERT_TRUE(Method(*o, "Load", {S(host.DataPath(std::string("exports/") + c.file))})) << c.file;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), static_cast<short>(e.names.size() - 1)) << c.file;
        for (std::size_t n = 1; n < e.names.size(); ++n) {
            auto curve = Copied<CCurverClipboard>(*o, static_cast<int>(n - 1), KitKind::Curve);
            ASSERT_TRUE(curve) << c.file;
            EXPECT_EQ(curve->m_strName, e.names[n]) << c.file;
            ASSERT_EQ(curve->m_arrData.GetSize(), static_cast<int>(e.rows.size())) << c.file << " " << e.names[n];
            for (std::size_t i = 0; i < e.rows.size(); ++i) {
                const CurvePoint& p = curve->m_arrData[static_cast<int>(i)];
                ASSERT_EQ(p.depth, ExpectedValue(e.rows[i][0])) << c.file << " row " << i;
                ASSERT_EQ(p.value, ExpectedValue(e.rows[i].at(n))) << c.file << " " << e.names[n] << " row " << i;
            }
        }
    }
}

}  // namespace vorlane::test
