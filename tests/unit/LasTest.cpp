// LAS files: the header reader (sections, values, curves) and the grid's layout of a LAS text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "grid/LasCells.h"
#include "text/LasData.h"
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

TEST(LasHeaderTest, AVersionSectionAmongTheSectionsBeforeTheDataDecides)
{
    const std::string title99 = [] {
        std::string t;
        for (int i = 0; i < kLasLinesBeforeSections; ++i)
            t += "title line\n";
        return t;
    }();
    struct Case { const char* what; std::string text; bool las; };
    const Case cases[] = {
        {"the version first", "~VERSION INFORMATION\n", true},
        {"blanks and lower case", "  ~v\n", true},
        {"comments and blank lines first", "# exported by a tool\n\n  # another\n\t\n~Version\n", true},
        {"a program's title line first", "Exported by LogTool 4.2\n~VERSION\n VERS. 2.0 :\n~A\n1 2\n", true},
        {"a title line that mentions depth", "DEPTH GR\n~VERSION\n", true},
        {"the well section first", "~W\n STRT.M 1 :\n~V\n VERS. 2.0 :\n~C\n DEPT.M :\n~A\n1\n", true},
        {"the curves before the version", "~C\n DEPT.M :\n~Version\n~A\n1\n", true},
        {"as many title lines as may come", title99 + "~V\n", true},
        {"one title line more", title99 + "one more\n~V\n", false},
        {"the data before the version", "~A DEPTH GR\n1 2\n~V\n", false},
        {"a LAS 3.0 data set before the version", "~W\n~Core_Data\n1,2\n~V\n", false},
        {"no version section", "~W\n STRT.M 1 :\n~C\n DEPT.M :\n~A\n1\n", false},
        {"a banner of tildes is no section", "~~~~~~~~\nDEPTH GR\n1 2\n", false},
        {"a plain text", "DEPTH GR\n1 2\n", false},
        {"only comments", "#only comments\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool isLas = false;
        Read(c.text, isLas);
        EXPECT_EQ(isLas, c.las);
        EXPECT_EQ(IsLasText(c.text.data(), c.text.data() + c.text.size()), c.las);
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

TEST(LasHeaderTest, WellValuesOfDataWithTheDecimalCommaReadItToo)
{
    struct Case { const char* what; std::string text; double start, step, null; bool hasStep; };
    const Case cases[] = {
        {"no DLM line: one comma and no point is the decimal mark",
         "~V\n VERS. 2.0 :\n~W\n STRT.M 1200,5 :\n STEP.M 0,25 :\n NULL. -9999,00 :\n", 1200.5, 0.25, -9999, true},
        {"the well section before the version section: its DLM decides",
         "~W\n STRT.M 1200,5 :\n STEP.M 0,25 :\n NULL. -9999,00 :\n~V\n DLM. SPACE :\n", 1200.5, 0.25, -9999, true},
        {"points stay points", "~V\n~W\n STRT.M 1200.5 :\n STEP.M 0.25 :\n NULL. -999.25 :\n", 1200.5, 0.25,
         -999.25, true},
        {"DLM COMMA: a comma is no decimal mark",
         "~W\n STRT.M 1200.5 :\n STEP.M 0,25 :\n NULL. -999.25 :\n~V\n DLM. COMMA :\n", 1200.5, 0, -999.25, false},
        {"two commas are no number; the next STEP that is one counts",
         "~V\n~W\n STRT.M 1,200,5 :\n STRT.M 7 :\n STEP.M 1,5.0 :\n NULL. -999,25 :\n", 7, 0, -999.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool isLas = false;
        const LasHeader h = Read(c.text, isLas);
        ASSERT_TRUE(isLas);
        EXPECT_TRUE(h.bHasStart);
        EXPECT_EQ(h.dStart, c.start);
        EXPECT_EQ(h.bHasStep, c.hasStep);
        if (c.hasStep) {
            EXPECT_EQ(h.dStep, c.step);
        }
        EXPECT_TRUE(h.bHasNull);
        EXPECT_EQ(h.dNull, c.null);
    }
}

// LAS 3.0 data sets: the definition a data section names, further sections of it, and the
// sections of the kind that are left out.
TEST(LasHeaderTest, DataSetsReadTheirDefinitionAndNoteTheOnesLeftOut)
{
    struct Case {
        const char* what;
        const char* kind;
        std::string sections;
        std::vector<std::string> after;  // section lines after the data, in order
        std::vector<std::string> curves;
        std::string dataSection;
        std::vector<bool> continues;
        std::vector<std::string> leftOut;
    };
    const std::string twoDefinitions =
        "~Log_Definition[1]\n DEPT.M :\n GR.API :\n~Log_Definition[2]\n DEPT.M :\n DT.US/M :\n RHOB.G/C3 :\n";
    const Case cases[] = {
        {"numbered sets as a real writer gives them", "LOG", twoDefinitions + "~Log_Data[1] | Log_Definition[1]\n",
         {"~Log_Data[2] | Log_Definition[1]", "~Log_Data[3] | Log_Definition[2]", "~log_data[4] | log_definition[1]"},
         {"DEPT", "GR"}, "Log_Data[1]", {true, false, true}, {"Log_Data[3]"}},
        {"the data names the second definition", "LOG", twoDefinitions + "~Log_Data[2] | Log_Definition[2]\n",
         {"~Log_Data[1] | Log_Definition[1]"}, {"DEPT", "DT", "RHOB"}, "Log_Data[2]", {false}, {"Log_Data[1]"}},
        {"without an association: the definition of the set's own index", "LOG",
         twoDefinitions + "~Log_Data[2]\n", {"~Log_Data[1]"}, {"DEPT", "DT", "RHOB"}, "Log_Data[2]", {false},
         {"Log_Data[1]"}},
        {"other kinds of data and other sections end the rows, and are no log set left out", "LOG",
         "~Log_Definition\n DEPT.M :\n~Log_Data | Log_Definition\n",
         {"~Core_Data | Core_Definition", "~Log_Parameter", "~Log_Data | Log_Definition", "~Other"},
         {"DEPT"}, "Log_Data", {false, false, true, false}, {}},
        {"LAS 2.0: a second ~A continues", "LOG", "~C\n DEPT.M :\n~A\n", {"~A"}, {"DEPT"}, "A", {true}, {}},
        {"the tops set, past the log data", "TOPS",
         "~Log_Definition\n DEPT.M :\n~Log_Data | Log_Definition\n1\n~Tops_Definition\n TOPT.M : {F}\n"
         " TOPB.M : {F}\n TOPN. : Top Name {S}\n~TOPS_Data | TOPS_Definition\n",
         {}, {"TOPT", "TOPB", "TOPN"}, "TOPS_Data", {}, {}},
        {"the core sets", "CORE",
         "~Core_Definition\n CORET.M :\n COREB.M :\n CDES. : {S}\n~Core_Data[1] | Core_Definition\n",
         {"~Core_Data[2] | Core_Definition"}, {"CORET", "COREB", "CDES"}, "Core_Data[1]", {true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LasHeaderReader reader(c.kind);
        std::istringstream lines("~V\n VERS. 3.0 :\n" + c.sections);
        std::string line;
        while (std::getline(lines, line) && reader.Feed(line.c_str())) {
        }
        ASSERT_TRUE(reader.IsLas());
        ASSERT_TRUE(reader.InData());
        std::vector<bool> continues;
        for (const std::string& a : c.after)
            continues.push_back(reader.ContinuesData(a.c_str()));
        const LasHeader h = reader.Header();
        EXPECT_EQ(h.curves, c.curves);
        EXPECT_EQ(h.dataSection, c.dataSection);
        EXPECT_EQ(continues, c.continues);
        EXPECT_EQ(h.leftOut, c.leftOut);
    }
    LasHeaderReader tops("TOPS");
    for (const char* l : {"~V", "~Tops_Definition", " TOPT.M : {F}", " TOPN. : name {S}", " X. : {s}", "~Tops_Data"})
        tops.Feed(l);
    EXPECT_EQ(tops.Header().stringCurves, (std::vector<bool>{false, true, true}));
}

TEST(LasDataTest, CellsCommentsAndQuotes)
{
    struct Case { const char* what; const char* line; LasDelimiter delimiter; bool wrapped; std::vector<std::string> cells; };
    const Case cases[] = {
        {"blanks; a # starts a comment", "  100.5  1,5 2 # a note 3", LasDelimiter::Blanks, false, {"100.5", "1,5", "2"}},
        {"a # right after a value", "1 2#x", LasDelimiter::Blanks, true, {"1", "2"}},
        {"comma: a quoted text holding a comma is one cell", "101,\"sand, grey\",46", LasDelimiter::Comma, false,
         {"101", "sand, grey", "46"}},
        {"comma: \"\" is one quote, empty fields kept", "1,\"a \"\"b\"\"\",,2", LasDelimiter::Comma, false,
         {"1", "a \"b\"", "", "2"}},
        {"comma: a # is text in data that are not wrapped", "1,Well #3,2", LasDelimiter::Comma, false,
         {"1", "Well #3", "2"}},
        {"comma, wrapped: a # outside quotes starts a comment", "1,\"#3\",2 # note", LasDelimiter::Comma, true,
         {"1", "#3", "2"}},
        {"tab: spaces inside a cell stay", "10\t1 0\t\"x\ty\"", LasDelimiter::Tab, false, {"10", "1 0", "x\ty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> cells;
        ForEachLasCell(c.line, c.line + std::strlen(c.line), c.delimiter, c.wrapped,
                       [&](const LasCellRange& r) { cells.push_back(LasCellText(r)); });
        EXPECT_EQ(cells, c.cells);
    }
}

// Wrapped data: the step that breaks the rule, named by its depth.
TEST(LasDataTest, WrappedStepsBeginWithTheirIndexAloneAndHoldOneCellPerCurve)
{
    const std::string header = "~V\n WRAP. YES :\n~C\n D.M :\n A. :\n B. :\n C. :\n~A\n";
    struct Case { const char* what; std::string data; bool fault; std::string depth; };
    const Case cases[] = {
        {"whole steps, a comment and a lone last value", "10\n1 2 # note\n3\n# remark\n11\n4 5 6\n", false, ""},
        {"a step one value short takes the next index", "10\n1 2 3\n11\n4 5\n12\n7 8 9\n", true, "11"},
        {"a step one value long", "10\n1 2 3\n11\n4 5 6 7\n12\n7 8 9\n", true, "11"},
        {"a step that does not begin with its index alone", "10 1 2 3\n11\n4 5 6\n", true, "10"},
        {"a short last step", "10\n1 2 3\n11\n4\n", true, "11"},
        {"a note without its # shifts the steps", "10\n1 2 3 note\n11\n4 5 6\n", true, "10"},
        {"the rows of a set left out are not steps", "10\n1 2 3\n~Log_Data[2] | Other\n5 5\n", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = header + c.data;
        const LasText las = ReadLasText(text.data(), text.size());
        ASSERT_TRUE(las.bLas);
        EXPECT_EQ(las.bStepFault, c.fault);
        EXPECT_EQ(las.faultDepth, c.depth);
    }
    const std::string notWrapped = "~V\n~C\n D.M :\n A. :\n~A\n10 1\n11\n12 1 2\n";
    EXPECT_FALSE(ReadLasText(notWrapped.data(), notWrapped.size()).bStepFault);
}

TEST(LasCellsTest, DataCellNumbers)
{
    const double nan = std::nan("");
    struct Case { const char* cell; double value; };
    const Case cases[] = {
        {"123,42", 123.42}, {"-0,5", -0.5}, {"1,234,5", nan}, {"1.5,2", nan},
        {"  45 ", 45},      {"1 0", nan},   {"", nan},        {"1.45E+12", 1.45e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const double v = LasCellNumber(c.cell);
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

// Another text's data start below the header row pre-selection names (and its units row):
// lines above the header are no data; without a named header there is no data row.
TEST_F(LasGridTest, ALasFileWithoutDataHasNoDataStartRowAndOtherTextsStartBelowTheirHeader)
{
    Paste("~V\n~C\n DEPT.M :\n~A\n", "DEPT");
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.DataStartRow(), -1);
    EXPECT_EQ(Names(), std::vector<std::string>{""});
    struct Case { const char* text; const char* offered; int row; };
    const Case cases[] = {
        {"DEPTH GR\n1 2\n", "DEPTH|GR", 1},
        {"2021 survey, well A-1\n1 # depth in m\nDEPTH,GR\nM,API\n1,2\n", "DEPTH|GR", 4},
        {"DEPTH GR\n1 2\n", "X|Y", -1},
        {"DEPTH GR\n", "DEPTH|GR", -1},
    };
    for (const Case& c : cases) {
        Paste(c.text, c.offered);
        EXPECT_EQ(grid.DataStartRow(), c.row) << c.text;
    }
}
