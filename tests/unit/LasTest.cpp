// LAS files: the header reader (sections, values, curves) and the grid's layout of a LAS text.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "grid/LasCells.h"
#include "grid/TextParseGridModel.h"
#include "platform/headless/Headless.h"
#include "text/LasHeader.h"

using namespace vorlane;

namespace {

// Feeds the text line by line until the reader declines more or the text ends, then hands back
// what the header holds at that point. isLas is set from the reader on each call, so a caller may
// reuse one flag for several texts.
LasHeader Read(const std::string& text, bool& isLas)
{
    LasHeaderReader reader;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && reader.Feed(line.c_str())) {
    }
    isLas = reader.IsLas();
    return reader.Header();
}

}  // namespace

TEST(LasHeaderTest, TheFirstVisibleLineThatIsNoCommentDecides)
{
    struct Case { const char* text; bool las; };
    // The verdict falls on one line: in "~W\n~V\n" the version section comes second, so the text
    // is no LAS file. A text with nothing but comments, or nothing at all, never reaches a
    // deciding line and counts as no LAS file either.
    const Case cases[] = {
        {"~VERSION INFORMATION\n", true},
        {"~V\n", true},
        {"  ~v\n", true},
        {"# exported by a tool\n\n  # another\n~Version\n", true},
        {"\n \t\n~Version\n", true},
        {"DEPTH GR\n~VERSION\n", false},
        {"~A DEPTH GR\n", false},
        {"~W\n~V\n", false},
        {"#only comments\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool isLas = false;
        Read(c.text, isLas);
        EXPECT_EQ(isLas, c.las);
        // The range form has to agree with the line-fed reader on the same bytes.
        EXPECT_EQ(IsLasText(c.text, c.text + std::char_traits<char>::length(c.text)), c.las);
    }
}

TEST(LasHeaderTest, VersionAndWellValues)
{
    bool isLas = false;
    // The lines here compete for the same fields. The commented STRT, the second STRT, the NULL
    // under ~Parameter and the STEP after ~A must all leave the values of the well section as they
    // were.
    const LasHeader h = Read(
        "~VERSION INFORMATION\n"
        " VERS.   3.0 : CWLS\n"
        " WRAP.   yes : several lines\n"
        " DLM .   COMMA : delimiter\n"
        "~WELL INFORMATION\n"
        "#STRT.M 1 : a comment is no value\n"
        " STRT.M   1670.0000 : START\n"
        " STOP.M   01-JAN-2020 00:00:01 : a date is no depth\n"
        " STEP.M   -0.1250:\n"
        " NULL .   -999.2500 : null\n"
        " STRT.M   5 : the first stays\n"
        "~Parameter\n"
        " NULL.    1 : not the well's\n"
        "~A\n"
        " STEP.M 9 : data now\n",
        isLas);
    ASSERT_TRUE(isLas);
    EXPECT_EQ(h.version, "3.0");
    EXPECT_TRUE(h.bWrapped);
    EXPECT_EQ(h.delimiter, LasDelimiter::Comma);
    EXPECT_TRUE(h.bHasStart);
    EXPECT_EQ(h.dStart, 1670.0);
    // The stop value begins with the digits 01, so reading just a leading number would give a
    // depth of 1. The value has to be a number as a whole to count.
    EXPECT_FALSE(h.bHasStop);
    EXPECT_TRUE(h.bHasStep);
    // Exact comparison works because 1670, -0.125 and -999.25 all have exact binary forms.
    EXPECT_EQ(h.dStep, -0.125);
    EXPECT_TRUE(h.bHasNull);
    EXPECT_EQ(h.dNull, -999.25);

    const LasHeader tab = Read("~V\n DLM. TAB :\n WRAP. NO :\n", isLas);
    EXPECT_EQ(tab.delimiter, LasDelimiter::Tab);
    EXPECT_FALSE(tab.bWrapped);
    EXPECT_EQ(Read("~V\n DLM. SPACE :\n", isLas).delimiter, LasDelimiter::Blanks);
    EXPECT_FALSE(Read("~V\n~W\n NULL. none :\n", isLas).bHasNull);
}

TEST(LasHeaderTest, CurvesAreTheMnemonicsOfTheCurveSectionInOrder)
{
    struct Case { const char* what; std::string sections; std::vector<std::string> curves; };
    // Repeated mnemonics are numbered from the first one on, so two SFLU lines give SFLU:1 and
    // SFLU:2 and no plain SFLU. Lines with an empty mnemonic or no dot still yield a curve, named
    // UNKNOWN and numbered the same way, which keeps later curves at their positions.
    const Case cases[] = {
        {"~C, mnemonics trimmed and upper-cased",
         "~Curve Information\n DEPT .M : depth\n gr\t.API : gamma\n NMR[1] .ms : array\n",
         {"DEPT", "GR", "NMR[1]"}},
        {"repeats told apart, a line without one", "~C\n DEPT.M :\n SFLU.OHMM :\n SFLU.OHMM :\n : x\n no dot\n",
         {"DEPT", "SFLU:1", "SFLU:2", "UNKNOWN:1", "UNKNOWN:2"}},
        {"comment lines are no curves", "~C\n#MNEM.UNIT : DESCRIPTION\n DEPT.M :\n  # GR.API\n",
         {"DEPT"}},
        {"LAS 3.0: the log set's definition only",
         "~Core_Definition\n CORET.M :\n~Log_Definition\n DEPT.M :\n DT.US/M :\n"
         "~Drilling_Definition\n ROP.M/H :\n~Log_Data | Log_Definition\n",
         {"DEPT", "DT"}},
        {"a second curve section is passed over", "~C\n DEPT.M :\n~P\n X.M :\n~C\n GR.API :\n", {"DEPT"}},
        {"double-byte names keep both bytes", "~C\n 測深.m : \n 自然伽马.API :\n", {"測深", "自然伽马"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool isLas = false;
        // The ~V line goes in front because the first visible line decides whether the text is
        // LAS.
        EXPECT_EQ(Read("~V\n" + c.sections, isLas).curves, c.curves);
    }
}

TEST(LasCellsTest, DataCellNumbers)
{
    const double nan = std::nan("");
    struct Case { const char* cell; LasDelimiter delimiter; double value; };
    // With blanks as the delimiter a single comma can serve as the decimal mark, so "123,42" is
    // 123.42. A second comma, or a comma beside a point, makes the cell no number. With a comma
    // delimiter the same "123,42" is refused.
    const Case cases[] = {
        {"123,42", LasDelimiter::Blanks, 123.42}, {"-0,5", LasDelimiter::Blanks, -0.5},
        {"1,234,5", LasDelimiter::Blanks, nan},   {"1.5,2", LasDelimiter::Blanks, nan},
        {"  45 ", LasDelimiter::Comma, 45},       {"123,42", LasDelimiter::Comma, nan},
        {"1 0", LasDelimiter::Tab, nan},          {"", LasDelimiter::Comma, nan},
        {"1.45E+12", LasDelimiter::Comma, 1.45e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const double v = LasCellNumber(c.cell, c.delimiter);
        // NaN compares unequal to itself, so the cases that expect it need their own check.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << v;
        else
            EXPECT_EQ(v, c.value);
    }
}

// The clipboard belongs to the headless platform and outlives a grid, so it is reset on both sides
// of a test to keep one test's text out of the next.
class LasGridTest : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }

    // Offers the curve names, separated by bars, and parses the clipboard text. The ASSERT in here
    // leaves just this helper when it fails; the calling test runs on.
    void Paste(const std::string& text, const char* names)
    {
        headless::PutClipboardText(text);
        grid.SetNameList(names);
        ASSERT_TRUE(grid.PasteText());
    }

    // Collects a row across the full column count, so cells the row lacks show up as empty
    // strings. CellText and GetCellValue take the column first, then the row.
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells.push_back(grid.CellText(c, row));
        return cells;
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

TEST_F(LasGridTest, HeaderLinesAreOneCellAndDataRowsEndAtTheNextSection)
{
    Paste("~VERSION\n VERS. 2.0 : CWLS, LAS\n\n~C\n DEPT.M :\n GR.API :\n~A DEPT GR\n"
          "100 1\n# remark\n   \n101 -999.25\n~Other\n102 3\n",
          "DEPT|GR");
    // Rows 0 to 5 are the header without its blank line, rows 6 and 7 the data. The remark, the
    // line of blanks and everything from ~Other on get no row.
    ASSERT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"VERS. 2.0 : CWLS, LAS", ""}));
    EXPECT_EQ(Row(5), (std::vector<std::string>{"~A DEPT GR", ""}));
    EXPECT_EQ(grid.DataStartRow(), 6);
    EXPECT_EQ(Row(7), (std::vector<std::string>{"101", "-999.25"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DEPT", "GR"}));
    EXPECT_TRUE(std::isnan(grid.GetCellValue(0, 1)));
}

TEST_F(LasGridTest, NullValuesBecomeTheKitsNullExceptInTheIndex)
{
    // The header takes rows 0 to 6, so the data stands in rows 7 and 8. The null is compared as a
    // number: "999.250" matches 999.25. The same value in the first column is a real depth and
    // stays.
    Paste("~V\n~W\n NULL. 999.25 :\n~C\n DEPT.M :\n DT.US/M :\n~A\n999.25 999.250\n999.5 123.45\n", "DEPT|DT");
    EXPECT_EQ(grid.GetCellValue(0, 7), 999.25);
    EXPECT_EQ(grid.GetCellValue(1, 7), -999.25);
    EXPECT_EQ(grid.GetCellValue(1, 8), 123.45);
    // Only the numeric value is replaced; the cell still shows the text as pasted.
    EXPECT_EQ(grid.CellText(1, 7), "999.250");
}

TEST_F(LasGridTest, WrappedDataGivesOneRowPerDepthStep)
{
    // Values are dealt out by the count of curves, three to a step, whatever the line ends. In "2
    // 11" the 2 completes the step at 10 and the 11 opens the next one.
    Paste("~V\n WRAP. YES :\n~C\n D.M :\n A. :\n B. :\n~A\n10\n1\n2 11\n3 4\n12\n5\n", "D|A|B");
    ASSERT_EQ(grid.RowCount(), 10);  // 7 header rows, 2 steps and the last step's part
    EXPECT_EQ(grid.DataStartRow(), 7);
    EXPECT_EQ(Row(7), (std::vector<std::string>{"10", "1", "2"}));
    EXPECT_EQ(Row(8), (std::vector<std::string>{"11", "3", "4"}));
    EXPECT_EQ(Row(9), (std::vector<std::string>{"12", "5", ""}));
}

TEST_F(LasGridTest, TextColumnsAndUnofferedCurvesStayUnnamed)
{
    // TIME is offered, yet its cells are clock times, so its column gets no name. The empty NOTE
    // cell in the first data row keeps its place, which leaves 45 under GR.
    Paste("~V\n DLM. COMMA :\n~C\n TIME.S :\n DEPT.M :\n NOTE. :\n GR.API :\n X. :\n~A\n"
          "00:00:01,1500.5,,45\n00:00:02,1500.6,core lost,46\n",
          "TIME|DEPT|NOTE|X");
    // NOTE's first cell that is not empty is text; GR is not offered; X has no column.
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "DEPT", "", ""}));
    EXPECT_EQ(grid.CellText(2, 10), "core lost");
    // A column without a name still gives its values.
    EXPECT_EQ(grid.GetCellValue(3, 10), 46);
}

TEST_F(LasGridTest, ALasFileWithoutDataHasNoDataStartRowAndOtherTextsNone)
{
    Paste("~V\n~C\n DEPT.M :\n~A\n", "DEPT");
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.DataStartRow(), -1);
    EXPECT_EQ(Names(), std::vector<std::string>{""});
    // The second paste goes into the same grid, so nothing of the LAS text before it may linger.
    Paste("DEPTH GR\n1 2\n", "DEPTH|GR");
    EXPECT_EQ(grid.DataStartRow(), -1);
}
