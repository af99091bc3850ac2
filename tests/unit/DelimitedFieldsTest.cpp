// Comma- and tab-separated lines: the field reader, field texts and numbers, and the
// decision whether a text is delimited at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/DelimitedFields.h"

using namespace vorlane;

namespace {

// Checks how comma- or tab-separated lines are cut into fields, which number a field stands for,
// and which delimiter, if there is one, a whole text uses. Fields runs a reader to the end of one
// line and collects the unquoted texts, while Decide hands over the header and the lines after it
// as two separate byte ranges. The tests are mostly tables of cases run through these two helpers.
std::vector<std::string> Fields(const std::string& line, char delimiter)
{
    std::vector<std::string> out;
    // The reader is given pointers into the line, so the line has to outlive it.
    FieldReader reader(line.data(), line.data() + line.size(), delimiter);
    DelimitedField field;
    while (reader.Next(field))
        out.push_back(FieldText(field));
    return out;
}

char Decide(const std::string& header, const std::string& rest)
{
    return DecideDelimiter(header.data(), header.data() + header.size(), rest.data(), rest.data() + rest.size());
}

}  // namespace

TEST(DelimitedFieldsTest, EachDelimiterEndsOneFieldAndQuotesHoldDelimiters)
{
    using V = std::vector<std::string>;
    struct Case { std::string line; char delimiter; V fields; };
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"150,,6", ',', {"150", "", "6"}},
        {",", ',', {"", ""}},
        {"", ',', {""}},
        {" Depth (m) ,\tGamma Ray\t", ',', {"Depth (m)", "Gamma Ray"}},    // blanks around trimmed
        {"1200,\"fine sand, grey\"", ',', {"1200", "fine sand, grey"}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},                   // "" is one quote
        {"1200,\"sand \"\"fine\"\", grey\",5", ',', {"1200", "sand \"fine\", grey", "5"}},  // and no end
        {"\"\",\"\"", ',', {"", ""}},
        {"  \"DEPT\"  ,\"GR\"", ',', {"DEPT", "GR"}},
        {"\"open, to the end", ',', {"open, to the end"}},                  // no closing quote
        {"\"a\"b,c", ',', {"ab", "c"}},                                      // after the quote
        {"12\"x,3", ',', {"12\"x", "3"}},                                    // a quote inside is a byte
        {"1\t\t3", '\t', {"1", "", "3"}},
        {" a b \t c,d ", '\t', {"a b", "c,d"}},                             // commas are bytes here
        {std::string("1,2\0,3", 6), ',', {"1", "2"}},                         // a zero byte ends the line
        {"深度,\x96\x7C,GR", ',', {"深度", "\x96\x7C", "GR"}},                // double-byte characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(Fields(c.line, c.delimiter), c.fields);
        EXPECT_EQ(CountDelimiters(c.line.data(), c.line.data() + c.line.size(), c.delimiter),
                  static_cast<int>(c.fields.size()) - 1);
    }
}

TEST(DelimitedFieldsTest, FieldNumberIsTheWholeTextsNumber)
{
    struct Case { std::string field; double value; };
    const double nan = std::nan("");
    // Quotes are removed first, then the whole rest must be a number: "12 34" and "1,5" are not
    // cut to their first part. The last case unquotes to 1 followed by a quote, so it is NaN too.
    const Case cases[] = {
        {"0.05", 0.05}, {"\"0.05\"", 0.05}, {"-2324.28", -2324.28}, {"", nan}, {"\"\"", nan},
        {"nan", nan}, {"-1.#IND", nan}, {"12 34", nan}, {"1,5", nan}, {"\"1\"\"\"", nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const double v = FieldNumber(DelimitedField{c.field.data(), c.field.data() + c.field.size()});
        // NaN never compares equal, not even to itself, so it needs its own check.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << v;
        else
            EXPECT_EQ(v, c.value);
    }
}

TEST(DelimitedFieldsTest, ATextIsDelimitedWhenHalfTheLinesThatTellBearItOut)
{
    struct Case { const char* what; std::string header; std::string rest; char delimiter; };
    const Case cases[] = {
        {"commas", "#DEPTH,GR,SP", "100,3,4\n150,,6\n", ','},
        {"tabs", "DEPT\tDT", "1\t2\r\n3\t\r\n", '\t'},
        {"semicolons with decimal commas", "DEPTH;GR;RHOB", "1200,5;45,2;2,31\n", ';'},
        {"semicolons with points", "DEPTH;GR", "1200.5;45.2\n", ';'},
        {"semicolons before commas in the header", "Depth, m;GR, API", "1200,5;45,2\n", ';'},
        {"commas before tabs", "A,B\tC", "1,2,3\n", ','},
        {"a tab between numbers in a comma field", "A,B\tC", "1,2\t3\n", '\t'},
        {"tabs when the commas are not borne out", "Depth, m\tGR, API", "100\t45\n", '\t'},
        {"quoted delimiters do not count", "\"DEPT\",\"A, B\"", "1,\"x, y\"\n", ','},
        {"a units row of another count", "DEPTH,GR,DT", "M\n100,1,2\n", ','},
        {"blank lines are skipped", "A,B", "\n  \n1,2\n\n", ','},
        // a line's count never decides
        {"a trailing delimiter on every line", "DEPTH,GR,RHOB", "100,45,2.1,\n101,47,2.3,\n", ','},
        {"missing trailing fields on every line", "DEPTH,GR,RHOB,NPHI", "101,47,2.3\n102,48\n", ','},
        {"extra fields", "A,B", "1,2\n3,4,5\n", ','},
        {"lines of one word tell nothing", "A,B", "x\n1\n1,2\n", ','},
        // blank alignment
        {"blank-aligned data", "DEPTH,GR,SP", "100 3 4\n", kNoDelimiter},
        {"blank-aligned decimal commas under a comma header", "DEPTH, m   GR, API", "1200,5   45,2\n1201,5  46,0\n",
         kNoDelimiter},
        {"blank-aligned decimal commas under a semicolon", "DEPTH;GR", "1200,5 45,2\n", kNoDelimiter},
        {"a text of a word and a number is a field", "ZONE,TOP", "Zone 1,100\nZone 2,200\n", ','},
        {"a quoted field may hold numbers and blanks", "DEPTH,NOTE", "100,\"3 m\"\n", ','},
        {"half the lines that tell", "A,B", "1,2\n3 4\n", ','},
        {"fewer than half", "A,B", "1,2\n3 4\n5 6\n", kNoDelimiter},
        {"no delimiter in the header", "DEPTH GR", "1,2\n", kNoDelimiter},
        {"no line after the header", "A,B", "", kNoDelimiter},
        {"no line that tells for it", "A,B", "1\n2\n", kNoDelimiter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decide(c.header, c.rest), c.delimiter) << c.what;
}

TEST(DelimitedFieldsTest, OnlyTheFirstHundredLinesAreLookedAt)
{
    std::string aligned, delimited;
    for (int i = 0; i < DelimiterProbe::kLines; ++i) {
        aligned += "1 2\n";
        delimited += "1,2\n";
    }
    EXPECT_EQ(Decide("A,B", delimited + aligned + aligned), ',');
    EXPECT_EQ(Decide("A,B", aligned + delimited + delimited), kNoDelimiter);
}

// A comma in a number: the decimal mark, or a thousands separator where the number can
// only be read so or the file's numbers show it.
TEST(DelimitedFieldsTest, CommasInNumbersAreReadByTheirFormAndTheFilesEvidence)
{
    const double nan = std::nan("");
    struct Case { std::string text; double asDecimal; double asGroups; };
    const Case cases[] = {
        {"45,2", 45.2, 45.2},           {"-1200,50", -1200.5, -1200.5},  {" 0,5 ", 0.5, 0.5},
        {"1200,500", 1200.5, 1200.5},   {",5", 0.5, 0.5},                {"1,5e3", 1500, 1500},
        {"1,234", 1.234, 1234},         {"-12,345", -12.345, -12345},    // the one form the file decides
        {"1,234.5", 1234.5, 1234.5},    {"1,234,567", 1234567, 1234567}, {"1,234,567.25", 1234567.25, 1234567.25},
        {"1.234,5", 1234.5, 1234.5},    {"1.234.567,5", 1234567.5, 1234567.5},
        {"12,34.5", nan, nan},          {"1,2,3", nan, nan},             {"1,234,56", nan, nan},
        {"1.5,2.5", nan, nan},          {"1,5 2", nan, nan},             {"x,5", nan, nan},
        {"45.2", 45.2, 45.2},           {"nan", nan, nan},               {"", nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        for (const bool groups : {false, true}) {
            const double want = groups ? c.asGroups : c.asDecimal;
            const double v = MarkedNumber(first, last, groups);
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(v)) << v;
            else
                EXPECT_EQ(v, want) << groups;
        }
    }

    struct Evidence { std::vector<std::string> cells; bool groups; };
    const Evidence files[] = {
        {{"1200.5", "1,234"}, true},            // points as decimal marks
        {{"1,234.5", "1,234"}, true},
        {{"1,234,567", "1,234"}, true},
        {{"1200", "1,234"}, false},             // nothing tells: the comma is the decimal mark
        {{"1200.5", "45,2", "1,234"}, false},   // a comma that can only be the decimal mark
        {{"1.234,5", "1,234"}, false},
        {{"1,234", "2,345"}, false},
    };
    for (const Evidence& f : files) {
        MarkEvidence evidence;
        for (const std::string& cell : f.cells)
            evidence.Note(cell.data(), cell.data() + cell.size());
        EXPECT_EQ(evidence.CommaGroups(), f.groups) << testing::PrintToString(f.cells);
    }
}

TEST(DelimitedFieldsTest, FieldNumbersFollowTheFormatOfTheirFile)
{
    struct Case { const char* what; std::string header; std::string rest; std::string field; double value; };
    const double nan = std::nan("");
    const Case cases[] = {
        {"semicolons: a comma is the decimal mark", "A;B", "1;2\n", "1,234", 1.234},
        {"semicolons: points too", "A;B", "1;2\n", "45.2", 45.2},
        {"semicolons: whatever the evidence", "A;B", "1.5;2\n", "1,234", 1.234},
        {"commas: quoted, a decimal comma", "A,B", "1,2\n", "\"45,2\"", 45.2},
        {"commas: quoted, thousands where points are decimal marks", "A,B", "1.5,\"2,5\"\n", "\"1,234\"", 1.234},
        {"commas: quoted, thousands", "A,B", "1.5,2\n", "\"1,234\"", 1234},
        {"tabs: decimal commas", "A\tB", "1,5\t2,5\n", "45,2", 45.2},
        {"tabs: thousands", "A\tB", "1,234.5\t2\n", "1,234", 1234},
        {"no number", "A,B", "1,2\n", "\"4 5\"", nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DelimitedFormat format =
            DecideFormat(c.header.data(), c.header.data() + c.header.size(), c.rest.data(), c.rest.data() + c.rest.size());
        ASSERT_NE(format.delimiter, kNoDelimiter);
        const double v = FieldNumber(DelimitedField{c.field.data(), c.field.data() + c.field.size()}, format);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << v;
        else
            EXPECT_EQ(v, c.value);
    }
}

TEST(DelimitedFieldsTest, SplitFieldsAppendsTheTextsEmptyOnesIncluded)
{
    NameList names;
    // An entry made beforehand shows that the fields are appended: 1 + 3 gives the size 4.
    names.Add("X");
    SplitFields("\"DEPT\",,Gamma Ray", ',', names);
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(names[0], "X");
    EXPECT_EQ(names[1], "DEPT");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[3], "Gamma Ray");
}
