// Comma- and tab-separated exports of real logs (testdata/exports) through the curve Load,
// with a user who only presses OK: every expected curve arrives exactly.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/CCurverClipboard.h"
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

class ExportScenario : public InteractiveScenario {};

TEST_F(ExportScenario, EachExportGivesItsCurvesExactlyWithOkAlone)
{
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
