// The text-parse grid: splitting the clipboard text, cell values, names, pre-selection and
// the calls by DISPID through the dialogs' wrapper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "grid/CTextParseGrid.h"
#include "grid/CellIndex.h"
#include "grid/CellNumber.h"
#include "grid/GridMembers.h"
#include "grid/LasCells.h"
#include "grid/TextParseGridModel.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The curve dialog's default name list: 242 bytes, five tabs before PORF.
const char kCurveDefaultList[] =
    "深度|AC|DEN|CNL|SP|GR|CAL|RXO|RT|RS|COND|RFOC|RILD|RILM|TH|U|K|POR|VSH|SW|VXO|VW|PERM|"
    "PMTC|LITY|LITH|PORW|BULK|PORT|\t\t\t\t\tPORF|HF|PF|SH|PORX|PORH|RWA|RMFA|GRAN|PB|PORE|"
    "SWXO|VM1|VM2|VMO|XMD|XSW|CVR1|CVR2|CVR3|CVR4|CVR5|CVR6|CVR7|CVR8|CVR9|CVR10";

class GridTest : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }

    void Paste(const std::string& text, const char* names = nullptr)
    {
        headless::PutClipboardText(text);
        if (names)
            grid.SetNameList(names);
        ASSERT_TRUE(grid.PasteText());
    }

    // The text's bytes alone as CF_TEXT.
    static void PutUnterminatedText(const std::string& text)
    {
        sys::MemHandle block = sys::MemAlloc(sys::kGmemMoveable, text.size());
        std::memcpy(sys::MemLock(block), text.data(), text.size());
        sys::MemUnlock(block);
        ASSERT_TRUE(sys::ClipboardOpen());
        sys::ClipboardEmpty();
        ASSERT_TRUE(sys::ClipboardSet(sys::kCfText, block));
        sys::ClipboardClose();
    }

    Rows Cells() const
    {
        Rows rows(static_cast<std::size_t>(grid.RowCount()));
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = 0; c < grid.ColCount(); ++c) {
                const std::string cell = grid.CellText(c, r);
                if (!cell.empty())
                    rows[static_cast<std::size_t>(r)].push_back(cell);
            }
        }
        return rows;
    }

    // Every cell of every row, empty ones included, up to the widest row.
    Rows AllCells() const
    {
        Rows rows(static_cast<std::size_t>(grid.RowCount()));
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = 0; c < grid.ColCount(); ++c)
                rows[static_cast<std::size_t>(r)].push_back(grid.CellText(c, r));
        }
        return rows;
    }

    static Rows WithoutTrailingEmptyCells(Rows rows)
    {
        for (auto& row : rows) {
            while (!row.empty() && row.back().empty())
                row.pop_back();
        }
        return rows;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int c = 0; c < grid.ColCount(); ++c)
            names.push_back(grid.ColumnName(c));
        return names;
    }

    TextParseGridModel grid;
};

}  // namespace

TEST_F(GridTest, LinesWithAVisibleByteBecomeRowsOfCells)
{
    struct Case { std::string text; Rows rows; int colCount; };
    const Case cases[] = {
        {"", {}, 0},
        {"1 2\n3 4 5\n6", {{"1", "2"}, {"3", "4", "5"}, {"6"}}, 3},    // last line needs no LF
        {"a b\r\nc d\r\n", {{"a", "b"}, {"c", "d"}}, 2},                // CR LF
        {"\n  \t \n\x01\x0B\r\nx\n\n", {{"x"}}, 1},                     // blank lines skipped
        {" \t,a,,\tb , c  \n", {{"a", "b", "c"}}, 3},                    // runs of separators
        {"a\rb c\n", {{"a\rb", "c"}}, 2},                                // a lone CR is a byte
        {"深度 GR\n\x81\x40,\xFE\x7E\n", {{"深度", "GR"}, {"\x81\x40", "\xFE\x7E"}}, 2},  // CP936
        {",,,\n1\n", {{}, {"1"}}, 1},                                   // a comma is visible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Paste(c.text);
        EXPECT_EQ(Cells(), c.rows);
        EXPECT_EQ(grid.ColCount(), c.colCount);
    }
}

TEST_F(GridTest, CellTextOfAMissingCellIsEmpty)
{
    Paste("1 2 3\n4\n");
    EXPECT_EQ(grid.CellText(0, 1), "4");
    EXPECT_EQ(grid.CellText(1, 1), "");
    for (auto [col, row] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
        EXPECT_EQ(grid.CellText(col, row), "") << col << "," << row;
}

TEST_F(GridTest, CellValueIsTheNumberOfTheWholeCell)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* cell; double value; };
    const Case cases[] = {
        {"12.5", 12.5}, {"-999.25", -999.25}, {"1e3", 1000}, {"+5", 5}, {".5", 0.5},
        {"5.", 5}, {"1E-2", 0.01}, {"0x1A", nan}, {"1e999", inf}, {"-1e999", -inf},
        {"1e-999", 0}, {"inf", nan}, {"-Infinity", nan}, {"0x10", nan}, {"NAN", nan},
        {"12abc", nan}, {"abc", nan}, {"1e", nan}, {"--1", nan}, {"+-1", nan}, {"-", nan},
        {"0x", nan}, {"0x-1", nan}, {"1.2.3", nan}, {"nan", nan}, {"深度", nan},
        // either side of the plain decimals read by one division: 19 digits up to 2^53
        {"0.1", 0.1}, {"9117.91753", 9117.91753}, {"9007199254740992", 9007199254740992.0},
        {"900719925474099.5", 900719925474099.5}, {"1234567890.123456789", 1234567890.123456789},
        {"0.0000000000000000001", 1e-19}, {"1.00000000000000000000", 1}, {"-0.0", -0.0},
    };
    std::string row;
    for (const Case& c : cases)
        row += std::string(c.cell) + "\t";
    Paste(row + "\n");
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].cell);
        const double v = grid.GetCellValue(i, 0);
        if (std::isnan(cases[i].value))
            EXPECT_TRUE(std::isnan(v)) << v;
        else
            EXPECT_EQ(v, cases[i].value);
        EXPECT_EQ(std::signbit(v), std::signbit(cases[i].value));
    }
}

TEST_F(GridTest, CellValueIsNaNOutsideTheCells)
{
    Paste("DEPTH GR\n100 1\n200\n");
    // before the columns' values are held, and while they are
    for (int pass = 0; pass < 2; ++pass) {
        for (auto [col, row] : {std::pair{1, 2}, {-1, 1}, {0, -1}, {2, 1}, {0, 3}, {1, 3}, {0, 0}, {1, -2147483647 - 1}})
            EXPECT_TRUE(std::isnan(grid.GetCellValue(col, row))) << col << "," << row;
        EXPECT_EQ(grid.GetCellValue(0, 2), 200);
        EXPECT_EQ(grid.GetCellValue(1, 1), 1);
    }
}

// Cells are converted a run of rows at a time into a window of rows that moves on, or holds
// every row once a column is read again: reads in any order, over rows that lack the cell,
// give each cell its own number.
TEST_F(GridTest, CellValuesAreRightInAnyOrderOverRowsWithoutTheCell)
{
    constexpr int kRows = 10000;  // longer than one run and than two windows
    std::string text;
    for (int r = 0; r < kRows; ++r)
        text += std::to_string(r) + (r % 7 == 3 ? "" : " " + std::to_string(r) + ".5") + "\n";
    Paste(text);
    const auto expected = [](int r) { return r % 7 == 3 ? std::nan("") : r + 0.5; };
    for (int r : {600, 5, 260, 261, 0, 699, 255, 256, 4095, 4096, 9999, 8191, 8192, 4100})
        EXPECT_EQ(std::isnan(grid.GetCellValue(1, r)) ? -1 : grid.GetCellValue(1, r),
                  std::isnan(expected(r)) ? -1 : expected(r)) << r;
    for (int r = kRows - 1; r >= 0; --r) {
        const double v = grid.GetCellValue(1, r);
        if (r % 7 == 3)
            EXPECT_TRUE(std::isnan(v)) << r;
        else
            EXPECT_EQ(v, r + 0.5) << r;
        EXPECT_EQ(grid.GetCellValue(0, r), r);
    }
}

TEST_F(GridTest, CellValuesStayRightWhileColumnsTakeTurns)
{
    std::string text;
    constexpr int kRows = 9000;  // more than two windows of rows
    for (int r = 0; r < kRows; ++r)
        text += std::to_string(r) + " " + std::to_string(r * 10) + " " + std::to_string(r * 100) + "\n";
    Paste(text);
    // depth with each value column in turn, as the dialogs read them, then all three at once
    for (int col : {1, 2, 1}) {
        for (int r = 0; r < kRows; ++r) {
            ASSERT_EQ(grid.GetCellValue(0, r), r);
            ASSERT_EQ(grid.GetCellValue(col, r), r * (col == 1 ? 10 : 100));
        }
    }
    for (int r = kRows - 1; r >= 0; --r) {
        for (int col = 0; col < 3; ++col)
            ASSERT_EQ(grid.GetCellValue(col, r), r * (col == 0 ? 1 : col == 1 ? 10 : 100));
    }
    Paste("7 8 9\n");
    EXPECT_EQ(grid.GetCellValue(1, 0), 8);  // a new text leaves no old value behind
    EXPECT_TRUE(std::isnan(grid.GetCellValue(1, 1)));
}

// Columns are converted in parts side by side: the whole column first read, a column read on
// in windows of rows, and, in a text of many short columns, columns read one after the other
// whole, several in one pass. Every kind of text, read in each of the orders the grid serves
// differently, gives each cell the number of the cell rule, bit for bit: rows without the
// cell, cells that are no number, and the rows either side of a window's and a part's edge.
TEST_F(GridTest, ColumnsConvertedInPartsGiveEachCellItsOwnNumber)
{
    // cell (c, r) of a data line of the given columns; empty for a cell the row lacks (a
    // delimited text's empty field)
    const auto cell = [](int c, int r, int columns) -> std::string {
        const unsigned h = (static_cast<unsigned>(r) * 2654435761u) ^ (static_cast<unsigned>(c) * 40503u);
        switch (h % 11) {
        case 0: return "abc";
        case 1: return "12x";
        case 2: return "-" + std::to_string(r) + "." + std::to_string(h % 1000);
        case 3: return std::to_string(h % 97) + "e" + std::to_string(static_cast<int>(h % 40) - 20);
        case 4: return "123456789012." + std::to_string(r);  // past the eight-byte read
        case 5: return c == columns - 1 ? "" : std::to_string(r) + ".25";
        default: return std::to_string(h % 100000) + "." + std::to_string(r % 100000);
        }
    };
    const auto text = [&](std::string head, char separator, int rows, int columns) {
        for (int c = 1; c < columns; ++c)
            head += separator + ("C" + std::to_string(c));
        std::string t = head + "\n";
        for (int r = 0; r < rows; ++r) {
            std::string line = std::to_string(r);
            for (int c = 1; c < columns; ++c) {
                const std::string v = cell(c, r, columns);
                if (v.empty() && separator == ' ')
                    break;  // the row has no such cell
                line += separator + v;
            }
            t += line + "\n";
        }
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
        int rows, columns;
        double (*rule)(const std::string& cell);
    };
    const auto plain = [](const std::string& s) { return WholeCellNumber(s.data(), s.data() + s.size()); };
    const auto las = [](const std::string& s) { return LasCellNumber(s.c_str()); };
    constexpr int kRows = 70000;      // in parts: rows of a few windows' parts
    constexpr int kLong = 263000;     // past a short first run and a window of 262,144 rows
    const Case cases[] = {
        {"plain", text("DEPTH", ' ', kLong, 4), kLong, 4, plain},
        {"delimited", text("DEPTH", ',', kRows, 4), kRows, 4, plain},
        {"las", text("~V\n VERS. 2.0 :\n WRAP. NO :\n~W\n NULL. -999.25 :\n~C\n DEPT.M :\n GR.API :\n"
                     " SP.MV :\n AC.US/M :\n~A", ' ', kRows, 4), kRows, 4, las},
        {"plain, many columns", text("DEPTH", ' ', 20000, 40), 20000, 40, plain},
        {"delimited, many columns", text("DEPTH", '\t', 20000, 40), 20000, 40, plain},
    };
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Paste(k.text);
        const int rows = grid.RowCount();
        ASSERT_GT(rows, k.rows);
        const auto expect = [&](int c, int r) {
            const double v = grid.GetCellValue(c, r);
            const std::string s = grid.CellText(c, r);  // empty for a cell the row lacks
            const double want = k.rule(s);
            if (same(v, want))
                return true;
            ADD_FAILURE() << "cell " << c << "," << r << " \"" << s << "\": " << v << " against " << want;
            return false;
        };
        // the first column read: every row at once; the others read on row after row, as the
        // dialogs read them, one from a row that puts the window's edges elsewhere
        bool ok = true;
        for (int r = 0; r < rows && ok; ++r)
            ok = expect(0, r);
        for (int c = 1; c < k.columns && ok; ++c) {
            for (int r = c == 2 ? 301 : 0; r < rows && ok; ++r)
                ok = expect(0, r) && expect(c, r);
        }
        // read again from an earlier row: the whole column; and cells here and there, of
        // columns out of turn
        for (int r = rows - 1; r >= 0 && ok; r -= 7)
            ok = expect(2, r);
        for (int r : {262399, 262400, 262401, 0, 255, 256, rows - 1, 40000, 8191, 8192}) {
            for (int c : {3, 1, k.columns - 1, 5, 4})
                ok = ok && expect(c, std::min(r, rows - 1));
        }
        // blocks of cells in one call: every column in order, columns out of order, twice
        // and out of range, over rows from the first, from within, past the end and from
        // above the first
        std::vector<int> every;
        for (int c = 0; c < k.columns; ++c)
            every.push_back(c);
        const std::vector<std::vector<int>> columnSets = {every, {k.columns - 1, 1, 1, 0, -1, k.columns + 2, 2}};
        const std::pair<int, int> blocks[] = {{0, rows}, {8190, 3000}, {rows - 5, 9}, {-3, 6}};
        for (const std::vector<int>& columns : columnSets) {
            for (const auto& [first, count] : blocks) {
                std::vector<std::vector<double>> got(columns.size(), std::vector<double>(static_cast<std::size_t>(count)));
                std::vector<double*> outs;
                for (auto& column : got)
                    outs.push_back(column.data());
                grid.GetCellValues(columns.data(), columns.size(), first, static_cast<std::size_t>(count), outs.data());
                for (std::size_t j = 0; j < columns.size() && ok; ++j) {
                    for (int i = 0; i < count && ok; ++i) {
                        const double want = grid.GetCellValue(columns[j], first + i);
                        ok = same(got[j][static_cast<std::size_t>(i)], want);
                        EXPECT_TRUE(ok) << "block from row " << first << ": column " << columns[j] << ", row "
                                        << first + i << ": " << got[j][static_cast<std::size_t>(i)] << " against " << want;
                    }
                }
            }
        }
    }
}

TEST_F(GridTest, PasteTextWithoutClipboardTextLeavesTheGridEmpty)
{
    Paste("1 2\n3 4\n", "GR");
    grid.SetColumnName(0, "GR");
    headless::Reset();
    EXPECT_FALSE(grid.PasteText());
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.ColCount(), 0);
    EXPECT_EQ(grid.FindColumn("GR", true), -1);
}

TEST_F(GridTest, NameListIsSplitTrimmedAndWithoutEmptyNames)
{
    struct Case { const char* list; std::vector<std::string> names; };
    const Case cases[] = {
        {"#DEPTH|GR|AC", {"#DEPTH", "GR", "AC"}},
        {" GR \t| AC|", {"GR", "AC"}},
        {"顶深|底深|Text1|", {"顶深", "底深", "Text1"}},  // the text dialog's trailing "|"
        {"||  |\t", {}},
        {"GR|SP|GR", {"GR", "SP"}},
        {"東|質|億方|遼", {"東", "質", "億方", "遼"}},  // trail bytes 0x7C are no bars
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "(null)");
        grid.SetNameList(c.list);
        EXPECT_EQ(grid.OfferedNames(), c.names);
    }
}

TEST_F(GridTest, CurveDefaultListGivesPorfWithoutItsTabs)
{
    ASSERT_EQ(sizeof kCurveDefaultList - 1, 242u);
    grid.SetNameList(kCurveDefaultList);
    const std::vector<std::string> names = grid.OfferedNames();
    ASSERT_EQ(names.size(), 56u);
    EXPECT_EQ(names[0], "深度");
    EXPECT_EQ(names[29], "PORF");
    EXPECT_EQ(names[55], "CVR10");
}

TEST_F(GridTest, FindColumnTakesAnEqualNameThenOneThatStartsWithIt)
{
    Paste("1 2 3 4 5\n");
    grid.SetColumnName(1, "TVDEPTH");
    grid.SetColumnName(3, "GR");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), -1);  // a name that merely holds it is none
    grid.SetColumnName(4, "Depth_m");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), 4);
    EXPECT_EQ(grid.FindColumn("DEPTH", false), -1);
    grid.SetColumnName(2, "depth");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), 2);   // equal but for case before a longer name
    EXPECT_EQ(grid.FindColumn("DEPTH", false), 2);
    grid.SetColumnName(0, "DEPTH");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), 0);   // the equal spelling first
    EXPECT_EQ(grid.FindColumn("depth", true), 2);
    EXPECT_EQ(grid.FindColumn("G", true), 3);
    EXPECT_EQ(grid.FindColumn("R", true), -1);
    EXPECT_EQ(grid.FindColumn("", true), -1);
    EXPECT_EQ(grid.FindColumn(nullptr, true), -1);
    EXPECT_EQ(grid.GetColumnName(3, false), "GR");
    grid.SetColumnName(1, "");
    EXPECT_EQ(grid.GetColumnName(1, false), "");
    EXPECT_EQ(grid.GetColumnName(1, true), "1");
    EXPECT_EQ(grid.GetColumnName(5, false), "");
    EXPECT_EQ(grid.GetColumnName(-1, true), "");
}

TEST_F(GridTest, ANameIsHeldByOneColumnAtATime)
{
    Paste("1 2 3\n");
    grid.SetColumnName(0, "GR");
    grid.SetColumnName(2, "GR");
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "GR"}));
    grid.SetColumnName(1, "AC");
    grid.SetColumnName(2, "");
    grid.SetColumnName(5, "SP");  // no such column: nothing changes
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "AC", ""}));
}

TEST_F(GridTest, HeaderRowPreselectsTheOfferedNamesItSpells)
{
    struct Case { const char* text; const char* offered; std::vector<std::string> names; };
    const Case cases[] = {
        {"#DEPTH GR AC\n1000 50 60\n", "#DEPTH|GR|AC", {"#DEPTH", "GR", "AC"}},
        {"Depth gr\n1 2\n", "DEPTH|GR|AC", {"DEPTH", "GR"}},           // the offered spelling
        {"DEPTH gr\n1 2\n", "DEPTH|GR|gr", {"DEPTH", "gr"}},           // the equal one first
        {"~A TVDEPTH GR\n1 2\n", "~A|TVDEPTH|GR", {"TVDEPTH", "GR", ""}},
        {"DEPTH GR XX\n1 2 3\n", "DEPTH|GR", {"", "", ""}},            // every cell a name
        {"well A\n\nDEPTH GR\n1 2\n", "DEPTH|GR", {"DEPTH", "GR"}},     // a later row
        {"~A DEPTH DT\n1 2\n", "DEPTH|DT", {"DEPTH", "DT", ""}},            // after a section mark
        {"项目名称 深度 GR\n1 2\n", "深度|GR", {"深度", "GR", ""}},
        {"GR GR\n1 2\n", "GR", {"GR", ""}},                            // one column per name
        {"DEPTH GR AC\n1 2\n", "DEPTH|GR|AC", {"", "", ""}},               // not lined up
        {"X DEPTH GR\n1 2\n", "DEPTH|GR", {"", "", ""}},                   // no mark before names
        {"DEPTH GR\nM GAPI\n1 2\n", "DEPTH|GR", {"DEPTH", "GR"}},     // over a units row
        {"DEPTH GR\nM GAPI\nx y\n1 2\n", "DEPTH|GR", {"", ""}},        // no number below
        {"DEPTH 2\n1 2\n", "DEPTH|2", {"", ""}},                        // a number in the row
        {"DEPTH GR\n1 2\n", "", {"", ""}},                              // nothing offered
        {"depth 測深\n1 2\n", "DEPTH|淵深", {"", ""}},                  // 測 is not 淵 in capitals
        {"depth 測深 東\n1 2 3\n", "DEPTH|測深|東", {"DEPTH", "測深", "東"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Paste(c.text, c.offered);
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(GridTest, DelimitedTextsHaveOneCellPerField)
{
    struct Case { const char* what; std::string text; Rows rows; };
    const Case cases[] = {
        {"an empty field is an empty cell", "#DEPTH,GR,SP\n100,3,4\n150,,6\n",
         {{"#DEPTH", "GR", "SP"}, {"100", "3", "4"}, {"150", "", "6"}}},
        {"names split at the delimiter only", "Depth (m), Gamma Ray\r\n1 , 2\r\n",
         {{"Depth (m)", "Gamma Ray"}, {"1", "2"}}},
        {"quoted fields", "DEPTH,DESC\n1200,\"fine sand, grey\"\n\"1210\",\"a \"\"b\"\"\"\n",
         {{"DEPTH", "DESC"}, {"1200", "fine sand, grey"}, {"1210", "a \"b\""}}},
        {"tabs", "DEPT\tGR\tSP\n1\t\t3\n", {{"DEPT", "GR", "SP"}, {"1", "", "3"}}},
        {"keyword lines before the header", "STDEP 1200\nRLEV 0.5\n#DEPTH,GR\n1200,\n",
         {{"STDEP 1200"}, {"RLEV 0.5"}, {"#DEPTH", "GR"}, {"1200", ""}}},
        {"no header", "100,3,4\n150,,6\n", {{"100", "3", "4"}, {"150", "", "6"}}},
        {"a units row", "DEPTH,GR\nM\n1,\n", {{"DEPTH", "GR"}, {"M"}, {"1", ""}}},
        {"blank-aligned data under a comma header", "DEPTH,GR,SP\n100 3 4\n",
         {{"DEPTH", "GR", "SP"}, {"100", "3", "4"}}},
        {"rows of other counts", "#DEPTH,GR,SP\n100,3\n150,,6,\n151,1,2,3\n",
         {{"#DEPTH", "GR", "SP"}, {"100", "3"}, {"150", "", "6"}, {"151", "1", "2", "3"}}},
        {"commas inside blank-aligned texts", "TOP BOTTOM DESC\n1 2 fine, grey\n3 4 dark, hard\n",
         {{"TOP", "BOTTOM", "DESC"}, {"1", "2", "fine", "grey"}, {"3", "4", "dark", "hard"}}},
        {"the same without a header", "1 2 fine, grey\n3 4 dark, hard\n",
         {{"1", "2", "fine", "grey"}, {"3", "4", "dark", "hard"}}},
        {"no header, text fields", "1200,,fine sand\n1210,1220,shale\n",
         {{"1200", "", "fine sand"}, {"1210", "1220", "shale"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Paste(c.text);
        EXPECT_EQ(WithoutTrailingEmptyCells(AllCells()), WithoutTrailingEmptyCells(c.rows));
    }
}

TEST_F(GridTest, DelimitedCellValues)
{
    Paste("\"DEPT\",\"GR\",\"SP\"\n\"0.05\",\"\",nan\n0.1, 3 ,\"1,5\"\n");
    EXPECT_EQ(grid.GetCellValue(0, 1), 0.05);
    EXPECT_TRUE(std::isnan(grid.GetCellValue(1, 1)));
    EXPECT_TRUE(std::isnan(grid.GetCellValue(2, 1)));
    EXPECT_EQ(grid.GetCellValue(0, 2), 0.1);
    EXPECT_EQ(grid.GetCellValue(1, 2), 3);
    EXPECT_EQ(grid.GetCellValue(2, 2), 1.5);  // a quoted decimal comma
    EXPECT_EQ(grid.CellText(2, 2), "1,5");
}

// Commas in the numbers of each kind of export, converted in parts as the dialogs read them.
TEST_F(GridTest, DelimitedNumbersReadTheirFilesCommas)
{
    struct Case { const char* what; std::string text; std::vector<double> column1; };
    const Case cases[] = {
        {"semicolons", "DEPTH;GR\n1200,5;45,25\n1201;46.5\n1202;1,234\n", {45.25, 46.5, 1.234}},
        {"quoted decimal commas", "DEPTH,GR\n1200,\"45,25\"\n1201,\"1,234\"\n", {45.25, 1.234}},
        {"quoted thousands where points are decimal marks", "DEPTH,GR\n1200.5,\"1,234.5\"\n1201.5,\"2,000\"\n",
         {1234.5, 2000}},
        {"tabs with decimal commas", "DEPTH\tGR\n1200,5\t45,25\n", {45.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Paste(c.text);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(c.column1.size()) + 1);
        for (std::size_t r = 0; r < c.column1.size(); ++r)
            EXPECT_EQ(grid.GetCellValue(1, static_cast<int>(r + 1)), c.column1[r]) << r;
    }
}

TEST_F(GridTest, DelimitedHeadersPreselectTheirNames)
{
    struct Case { const char* what; const char* text; const char* offered; std::vector<std::string> names; };
    const Case cases[] = {
        {"an empty field under the header", "#DEPTH,GR,SP\n100,3,\n", "#DEPTH|GR|SP", {"#DEPTH", "GR", "SP"}},
        {"a units row", "DEPTH,GR,DT\nM,API,us/ft\n100,1,2\n", "DEPTH|GR|DT", {"DEPTH", "GR", "DT"}},
        {"a units row with nan", "DEPT,GR\nM,nan\n1,2\n", "DEPT|GR", {"DEPT", "GR"}},
        {"quoted names", "\"DEPT\",\"GR\"\n\"0.05\",\"\"\n", "DEPT|GR", {"DEPT", "GR"}},
        {"names with blanks", "Depth (m)\tGamma Ray\n1\t2\n", "Depth (m)|Gamma Ray", {"Depth (m)", "Gamma Ray"}},
        {"an empty header field stays unnamed", ",DEPT,GR\n0,1,2\n", "DEPT|GR", {"", "DEPT", "GR"}},
        {"an empty header names nothing", ",\n1,2\n", "DEPT|GR", {"", ""}},
        {"a trailing delimiter on the data rows", "DEPTH,GR,RHOB\n100,45,2.1,\n", "DEPTH|GR|RHOB",
         {"DEPTH", "GR", "RHOB", ""}},
        {"missing trailing fields under the header", "DEPTH,GR,RHOB,NPHI\n101,47,2.3\n102,48\n",
         "DEPTH|GR|RHOB|NPHI", {"DEPTH", "GR", "RHOB", "NPHI"}},
        {"semicolons", "DEPTH;GR\n1200,5;45,2\n", "DEPTH|GR", {"DEPTH", "GR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Paste(c.text, c.offered);
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(GridTest, ATextRunsToTheNamedCellOrTheEndOfTheRow)
{
    struct Case { std::string text; int row; int column; int end; std::string run; };
    const Case cases[] = {
        {"1200 1210 fine sand, grey  \r\n", 0, 2, -1, "fine sand, grey"},
        {"1200 1210 fine sand, grey\n", 0, 2, 4, "fine sand"},      // up to cell 4
        {"1200 1210 fine sand, grey\n", 0, 2, 9, "fine sand, grey"},
        {"1200 1210 fine sand, grey\n", 0, 2, 2, "fine sand, grey"},
        {"a\tb ,\tc\n", 0, 0, 2, "a\tb"},
        {"1200 1210\n", 0, 2, -1, ""},                               // no such cell
        {"1200,1210,\"fine sand, grey\"\n1,2,3\n", 0, 2, -1, "fine sand, grey"},  // a field is its own
        {"DEPTH,A,B\n1,x y,z\n", 1, 1, -1, "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Paste(c.text);
        EXPECT_EQ(grid.GetTextRun(c.column, c.row, c.end), c.run);
    }
}

// A column whose first data cells (blank and missing-value cells aside) are all texts is left
// unnamed, unless the paste names texts (a text layer's).
TEST_F(GridTest, ColumnsOfTextsAreLeftUnnamed)
{
    struct Case { const char* what; std::string text; std::vector<std::string> names; };
    const Case cases[] = {
        {"a well name, a formation and a flag", "WELL,DEPTH,FM,GR,OK\nA-1,100,Brent,45,True\nA-1,101,Brent,46,False\n",
         {"", "DEPTH", "", "GR", ""}},
        {"blank-aligned", "DEPTH LITH GR\n100 sand 45\n101 shale 46\n", {"DEPTH", "", "GR"}},
        {"missing values before the first number", "DEPTH,GR,NEUT\n100,nan,\n101,N/A,\n102,45,1131\n",
         {"DEPTH", "GR", "NEUT"}},
        {"a column of missing values alone", "DEPTH,NEUT\n100,nan\n101,\n", {"DEPTH", "NEUT"}},
        {"a cell that is no number among numbers", "DEPTH,GR\n0x10,1\n100,2\n", {"DEPTH", "GR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string offered;
        for (const char* name : {"WELL", "DEPTH", "FM", "GR", "OK", "LITH", "NEUT"})
            offered += std::string(name) + "|";
        Paste(c.text, offered.c_str());
        EXPECT_EQ(Names(), c.names);
    }
    grid.SetTextColumnsNamed(true);
    Paste("TOP,BOTTOM,DESC\n1,2,sand\n", "TOP|BOTTOM|DESC");
    EXPECT_EQ(Names(), (std::vector<std::string>{"TOP", "BOTTOM", "DESC"}));
}

TEST_F(GridTest, HeaderIsLookedForInTheFirstHundredRowsOnly)
{
    std::string text;
    for (int r = 0; r < 99; ++r)
        text += "note\n";
    Paste(text + "DEPTH GR\n1 2\n", "DEPTH|GR");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), 0);
    Paste("note\n" + text + "DEPTH GR\n1 2\n", "DEPTH|GR");
    EXPECT_EQ(grid.FindColumn("DEPTH", true), -1);
}

// The DISPIDs a host of the control calls.
TEST(GridMembersTest, MembersAnswerAtTheirDispids)
{
    using K = MemberKind;
    struct Row { long dispid; const char* name; MemberKind kind; };
    const Row rows[] = {
        {3, "GridColor", K::Property}, {4, "ColCount", K::Property}, {5, "RowCount", K::Property},
        {8, "PasteText", K::Method}, {11, "GetCellText", K::Method}, {12, "GetCellValue", K::Method},
        {17, "SetNameList", K::Method}, {24, "FindColumn", K::Method}, {25, "GetColumnName", K::Method},
        {26, "GetTextRun", K::Method}, {27, "DataStartRow", K::Property}, {28, "SetColumnName", K::Method},
        {29, "TextColumnsNamed", K::Property},
        {30, "LasDataSet", K::Property},
    };
    for (const Row& r : rows) {
        const GridMember* m = FindMember(GridMembers(), r.dispid);
        ASSERT_NE(m, nullptr) << r.dispid;
        EXPECT_STREQ(m->name, r.name);
        EXPECT_EQ(m->kind, r.kind);
        EXPECT_EQ(FindMember(GridMembers(), r.name), m);
    }
    for (long unknown : {0L, 1L, 6L, 31L})
        EXPECT_EQ(FindMember(GridMembers(), unknown), nullptr);
}

// A call by DISPID is checked as a host's call to an automation object is.
TEST(GridMembersTest, CallsOfTheWrongShapeAreRefused)
{
    TextParseGridModel grid;
    constexpr unsigned kMethod = kInvokeMethod, kGet = kInvokePropertyGet, kPut = kInvokePropertyPut;
    struct Case { long dispid; unsigned flags; std::vector<Value> args; InvokeStatus status; };
    const Case cases[] = {
        {2, kMethod, {}, InvokeStatus::UnknownMember},
        {4, kPut, {Value::Long(1)}, InvokeStatus::UnknownMember},  // read-only
        {8, kPut, {Value::Bool(true)}, InvokeStatus::UnknownMember},  // a method
        {4, 0, {}, InvokeStatus::UnknownMember},
        {4, kMethod | kGet, {}, InvokeStatus::Ok},
        {11, kMethod, {Value::Long(0)}, InvokeStatus::BadParamCount},
        {11, kMethod, {Value::Long(0), Value::String("0")}, InvokeStatus::TypeMismatch},
        {3, kPut, {Value::Double(1)}, InvokeStatus::TypeMismatch},
        {3, kPut, {Value::Long(1), Value::Long(2)}, InvokeStatus::BadParamCount},
        {3, kGet, {Value::Long(1)}, InvokeStatus::BadParamCount},
        {24, kMethod, {Value::String("GR"), Value::Bool(true)}, InvokeStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dispid);
        EXPECT_EQ(InvokeGridMember(grid, c.dispid, c.flags, c.args).status, c.status);
    }
    const InvokeOutcome mismatch = InvokeGridMember(grid, 26, kMethod, {Value::Long(0), Value::Long(0), Value::Bool(true)});
    EXPECT_EQ(mismatch.argIndex, 2);
}

TEST(CTextParseGridTest, TheDialogsCallsReachTheModel)
{
    headless::Reset();
    headless::PutClipboardText("#DEPTH GR AC\r\n100 1.5 x\r\n200 2.5 7\r\n");
    CTextParseGrid grid;
    const unsigned before = grid.View().Revision();
    grid.SetGridColor(0xE6FFFF);
    grid.SetNameList("#DEPTH|GR|AC");
    EXPECT_TRUE(grid.PasteText());
    EXPECT_NE(grid.View().Revision(), before);
    EXPECT_EQ(grid.View().Color(), 0xE6FFFFu);
    EXPECT_EQ(grid.GetGridColor(), 0xE6FFFF);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.FindColumn("#DEPTH", true), 0);
    EXPECT_EQ(grid.GetColumnName(2, false), "AC");
    EXPECT_EQ(grid.GetCellText(2, 1), "x");
    EXPECT_EQ(grid.GetCellValue(1, 2), 2.5);
    EXPECT_TRUE(std::isnan(grid.GetCellValue(2, 1)));
    grid.View().SetColumnName(1, "AC");  // the user moves a name
    EXPECT_EQ(grid.GetColumnName(2, false), "");
    EXPECT_EQ(grid.FindColumn("AC", true), 1);
    headless::Reset();
}

// The cell reader's eight-byte path against the whole-cell test, bit for bit, on cells of
// every length of whole and fraction digits, signs, and what can follow the digits.
TEST(CellNumberTest, TheEightByteReadAgreesWithTheWholeCellTest)
{
    std::mt19937 random(11);
    const char* const tails[] = {"", "", "", "e5", "E-3", "x", ":", "/", ".", "..5", "\xB6\xC8"};
    const std::string ends[] = {"\t", " ", ",", std::string(1, '\0')};
    for (int i = 0; i < 20000; ++i) {
        std::string cell = i % 5 == 0 ? "-" : i % 7 == 0 ? "+" : "";
        const int whole = static_cast<int>(random() % 10), fraction = static_cast<int>(random() % 10);
        for (int d = 0; d < whole; ++d)
            cell += static_cast<char>('0' + random() % 10);
        if (random() % 4 != 0) {
            cell += '.';
            for (int d = 0; d < fraction; ++d)
                cell += static_cast<char>('0' + random() % 10);
        }
        cell += tails[random() % std::size(tails)];
        const std::string text = cell + ends[random() % 4] + std::string(24, '7');
        const double fast = CellNumberAt(text.data(), text.data() + text.size());
        const double want = WholeCellNumber(text.data(), text.data() + cell.size());
        ASSERT_TRUE(std::memcmp(&fast, &want, sizeof fast) == 0 || (std::isnan(fast) && std::isnan(want)))
            << cell << ": " << fast << " against " << want;
    }
}

// Rows and cells against a plain split of each line: a line with a visible byte is a row, its
// cells the runs between tabs, spaces and commas; lines long and short, so that the cells
// found sixteen bytes at a time meet those found one at a time. Each line starts with two
// numbers between blanks, so that the text is never taken for a delimited one.
TEST_F(GridTest, RowsAndCellsAreThoseOfASplitOfEachLine)
{
    std::mt19937 random(5);
    const char alphabet[] = {'1', '2', '.', '-', 'a', ' ', '\t', ',', '\r', '\x01', '\x7F', '\xB6', '\xC8'};
    std::string text;
    std::vector<std::vector<std::string>> rows;
    for (int line = 0; line < 400; ++line) {
        std::string bytes = "1 1 ";
        for (int n = static_cast<int>(random() % 70); n > 0; --n)
            bytes += alphabet[random() % sizeof alphabet];
        text += bytes + (line % 3 ? "\n" : "\r\n");
        if (line % 3 && !bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();  // with the LF after it, a last CR ends the line: no byte of it
        std::vector<std::string> cells;
        std::string cell;
        bool visible = false;
        for (char ch : bytes) {
            const auto byte = static_cast<unsigned char>(ch);
            visible = visible || (byte >= 0x21 && byte <= 0x7E) || byte >= 0xA1;
            if (ch == ' ' || ch == '\t' || ch == ',') {
                if (!cell.empty())
                    cells.push_back(cell);
                cell.clear();
            } else {
                cell += ch;
            }
        }
        if (!cell.empty())
            cells.push_back(cell);
        if (visible)
            rows.push_back(cells);
    }
    Paste(text);
    ASSERT_EQ(grid.RowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < grid.RowCount(); ++r) {
        const std::vector<std::string>& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c <= static_cast<int>(cells.size()); ++c)
            ASSERT_EQ(grid.CellText(c, r), c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : "")
                << "row " << r << ", cell " << c;
    }
}

namespace {

using Starts = std::vector<std::vector<std::uint32_t>>;

// Rows of cell starts from offset at on: near and far steps (255 bytes or more), in the first
// eight steps of a row and after them, rows without cells among the others.
Starts RandomStarts(std::uint32_t& at, int rows, unsigned seed)
{
    std::mt19937 random(seed);
    Starts out;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::uint32_t> starts;
        const int cells = r % 10 == 0 ? 0 : static_cast<int>(random() % 40);
        for (int c = 0; c < cells; ++c) {
            at += random() % 7 == 0 ? 255 + random() % 70000 : 1 + random() % 254;
            starts.push_back(at);
        }
        out.push_back(starts);
    }
    return out;
}

CellIndex IndexOf(const Starts& rows)
{
    CellIndex index;
    for (const auto& starts : rows)
        index.AddRow(starts.data(), starts.size());
    return index;
}

void ExpectStarts(const CellIndex& index, const Starts& rows)
{
    ASSERT_EQ(index.Rows(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(index.Cells(r), rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            ASSERT_EQ(index.Start(r, c), rows[r][c]) << "row " << r << ", cell " << c;
        // left to right, each cell from one before it: the next one, a few on (past a
        // sixteen-step load), and more than a mark's steps on
        for (const std::size_t gap : {1, 2, 17, 129, 300}) {
            for (std::size_t from = 0; from + gap < rows[r].size(); from += gap)
                ASSERT_EQ(index.StartAfter(r, from, rows[r][from], from + gap), rows[r][from + gap])
                    << "row " << r << ", cell " << from + gap << " from " << from;
        }
    }
}

}  // namespace

namespace {

// A text and the rows of cells it must give.
struct LaidOutText {
    std::string text;
    Rows rows;
};

// Lines of the plain layout up to the given size: numbers apart by runs of separators, cells
// 255 bytes and more apart (far steps), blank lines, lines of only separators (a row without
// cells), LF and CR LF ends, the widest row near the end, and a last line without its end.
LaidOutText PlainLines(std::size_t bytes)
{
    std::mt19937 random(11);
    const char* const gaps[] = {" ", "\t", ",", " , ", "\t\t"};
    LaidOutText out;
    while (out.text.size() < bytes) {
        std::string line = random() % 5 ? "" : " ";
        std::vector<std::string> cells;
        const unsigned kind = random() % 8;
        for (int c = 0, n = kind < 2 ? 0 : kind == 2 ? 3 : static_cast<int>(1 + random() % 20); c < n; ++c) {
            if (c)
                line += kind == 2 ? std::string(255 + random() % 400, ' ') : gaps[random() % 5];
            cells.push_back(std::to_string(random() % 100000) + "." + std::to_string(random() % 100));
            line += cells.back();
        }
        if (kind == 1)
            line += ", ,\t,";
        if (kind != 0)
            out.rows.push_back(cells);
        out.text += line + (random() % 4 ? "\n" : "\r\n");
    }
    std::vector<std::string> widest;  // the widest row, near the end only
    for (int c = 0; c < 30; ++c)
        widest.push_back(std::to_string(c));
    for (const std::string& cell : widest)
        out.text += cell + " ";
    out.text += "\n1 2 3";
    out.rows.push_back(widest);
    out.rows.push_back({"1", "2", "3"});
    return out;
}

// A comma-separated export of the same size: a header, empty and quoted fields, a field long
// enough for a far step, blank lines, LF and CR LF ends, and a last line without its end.
LaidOutText CommaLines(std::size_t bytes)
{
    std::mt19937 random(12);
    LaidOutText out{"DEPTH,GR,DESC,NOTE\r\n", {{"DEPTH", "GR", "DESC", "NOTE"}}};
    while (out.text.size() < bytes) {
        if (random() % 16 == 0) {
            out.text += "\n";
            continue;
        }
        const std::string depth = std::to_string(out.rows.size());
        const std::string gr = random() % 5 ? std::to_string(random() % 1000) : "";
        const std::string desc = random() % 7 ? "" : std::string(300, 'x');
        const bool quoted = random() % 3 == 0;
        out.text += depth + "," + gr + "," + desc + "," + (quoted ? "\"sand, grey\"" : "shale");
        out.text += random() % 2 ? "\n" : "\r\n";
        out.rows.push_back({depth, gr, desc, quoted ? "sand, grey" : "shale"});
    }
    out.text += "1,2,3,4";
    out.rows.push_back({"1", "2", "3", "4"});
    return out;
}

}  // namespace

// A text of many megabytes is copied and indexed in parts side by side: its rows and cells
// are those of its lines, at the parts' seams too.
TEST_F(GridTest, ALargeTextIndexedInPartsHasEveryRowAndCell)
{
    for (LaidOutText big : {PlainLines(9u << 20), CommaLines(9u << 20)}) {
        // A block of an odd size, not a multiple of three, that another program put there
        // without a terminator: no count of parts divides it, and its last bytes are the
        // last cell's.
        const std::size_t lastLine = big.text.rfind('\n') + 1;
        while (big.text.size() % 2 == 0 || big.text.size() % 3 == 0)
            big.text.insert(lastLine, "\n");
        PutUnterminatedText(big.text);
        ASSERT_TRUE(grid.PasteText());
        ASSERT_EQ(grid.RowCount(), static_cast<int>(big.rows.size()));
        std::size_t widest = 0;
        for (int r = 0; r < grid.RowCount(); ++r) {
            const std::vector<std::string>& cells = big.rows[static_cast<std::size_t>(r)];
            widest = std::max(widest, cells.size());
            for (std::size_t c = 0; c <= cells.size(); ++c)
                ASSERT_EQ(grid.CellText(static_cast<int>(c), r), c < cells.size() ? cells[c] : "")
                    << "row " << r << ", cell " << c;
        }
        EXPECT_EQ(grid.ColCount(), static_cast<int>(widest));
    }
}

// The index gives back every start it was given.
TEST(CellIndexTest, EveryStartComesBack)
{
    std::uint32_t at = 0;
    const Starts rows = RandomStarts(at, 300, 3);
    CellIndex index = IndexOf(rows);
    index.ShrinkToFit();
    ExpectStarts(index, rows);
}

// Steps on both sides of the largest that one byte keeps (254), the first kept far (255) among
// them: in the first sixteen steps of a row, past them, and one after the other.
TEST(CellIndexTest, StepsAroundTheLargestByteComeBack)
{
    Starts rows;
    for (const std::vector<std::uint32_t>& steps : std::vector<std::vector<std::uint32_t>>{
             {255}, {254, 255, 256}, {255, 255, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 255, 2}}) {
        std::uint32_t at = 10;
        std::vector<std::uint32_t> starts{at};
        for (std::uint32_t step : steps)
            starts.push_back(at += step);
        rows.push_back(starts);
    }
    ExpectStarts(IndexOf(rows), rows);
}

// Parts indexed apart and joined in order are one index of all their rows, far steps of every
// part and an empty part among them.
TEST(CellIndexTest, JoinedPartsAreOneIndexOfTheirRows)
{
    std::uint32_t at = 0;
    Starts all;
    std::vector<CellIndex> parts;
    for (const int rows : {120, 0, 75, 1, 200}) {
        const Starts part = RandomStarts(at, rows, static_cast<unsigned>(rows));
        parts.push_back(IndexOf(part));
        all.insert(all.end(), part.begin(), part.end());
    }
    ExpectStarts(CellIndex::Join(std::move(parts)), all);
}

// Rows of hundreds and thousands of cells (a wide file's), far steps among them and just
// before and after every 128th step, alone and joined from parts of odd sizes: a cell far
// along a row comes back exactly, whichever step before it is kept whole.
TEST(CellIndexTest, CellsFarAlongWideRowsComeBack)
{
    std::mt19937 random(21);
    std::uint32_t at = 5;
    const auto wideRows = [&](int rows) {
        Starts out;
        for (int r = 0; r < rows; ++r) {
            std::vector<std::uint32_t> starts;
            const int cells = r % 3 == 0 ? 1 + static_cast<int>(random() % 5) : 100 + static_cast<int>(random() % 3000);
            for (int c = 0; c < cells; ++c) {
                const bool far = c % 128 == 127 || c % 128 == 0 || random() % 50 == 0;
                at += far ? 255 + random() % 1000 : 1 + random() % 254;
                starts.push_back(at);
            }
            out.push_back(starts);
        }
        return out;
    };
    Starts all;
    std::vector<CellIndex> parts;
    for (const int rows : {7, 1, 0, 13, 2}) {
        const Starts part = wideRows(rows);
        parts.push_back(IndexOf(part));
        all.insert(all.end(), part.begin(), part.end());
    }
    ExpectStarts(IndexOf(all), all);
    ExpectStarts(CellIndex::Join(std::move(parts)), all);
}
