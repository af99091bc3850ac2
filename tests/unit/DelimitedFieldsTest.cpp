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
    // n delimiters always make n + 1 fields, so an empty line is one empty field and "," is two.
    // Quotes count only at the start of a field, after blanks. The length 6 keeps the zero byte
    // and the ",3" behind it in the string.
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"150,,6", ',', {"150", "", "6"}},
        {",", ',', {"", ""}},
        {"", ',', {""}},
        {" Depth (m) ,\tGamma Ray\t", ',', {"Depth (m)", "Gamma Ray"}},    // blanks around trimmed
        {"1200,\"fine sand, grey\"", ',', {"1200", "fine sand, grey"}},
        {"\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},                   // "" is one quote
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
        // The counter must agree with the reader, skipping delimiters inside quotes or after a
        // zero byte: 1200,"fine sand, grey" has two commas but counts one, for two fields.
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

TEST(DelimitedFieldsTest, ATextIsDelimitedWhenItsLinesHoldTheHeadersCount)
{
    struct Case { const char* what; std::string header; std::string rest; char delimiter; };
    // Each row looked at must hold as many delimiters as the header. Only the first may differ,
    // and only if it has no number: "M" passes under "DEPTH,GR,DT", but "1" under "A,B" does not.
    // Empty fields still count, so "150,,6" matches a header of three names.
    const Case cases[] = {
        {"commas", "#DEPTH,GR,SP", "100,3,4\n150,,6\n", ','},
        {"tabs when the header has no comma", "DEPT\tDT", "1\t2\r\n3\t\r\n", '\t'},
        {"commas before tabs", "A,B\tC", "1,2\t3\n", ','},
        {"quoted delimiters do not count", "\"DEPT\",\"A, B\"", "1,\"x, y\"\n", ','},
        {"a units row may differ", "DEPTH,GR,DT", "M\n100,1,2\n", ','},
        {"a units row of the same count", "DEPTH,GR,DT", "M,API,us/ft\n100,1,2\n", ','},
        {"blank lines are skipped", "A,B", "\n  \n1,2\n\n", ','},
        {"blank-aligned data", "DEPTH,GR,SP", "100 3 4\n", kNoDelimiter},
        {"a row of another count", "A,B", "1,2\n3,4,5\n", kNoDelimiter},
        {"a second row without numbers", "A,B", "x\ny\n1,2\n", kNoDelimiter},
        {"a first row with numbers is no units row", "A,B", "1\n1,2\n", kNoDelimiter},
        {"no delimiter in the header", "DEPTH GR", "1,2\n", kNoDelimiter},
        {"no line after the header", "A,B", "", kNoDelimiter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decide(c.header, c.rest), c.delimiter) << c.what;
}

TEST(DelimitedFieldsTest, OnlyTheFirstHundredLinesAreLookedAt)
{
    std::string rest;
    // Exactly as many good rows as are looked at, so the bad row after them goes unseen. Put
    // first, the same row is seen, and its numbers keep it from passing as a units row.
    for (int i = 0; i < DelimiterProbe::kLines; ++i)
        rest += "1,2\n";
    EXPECT_EQ(Decide("A,B", rest + "3,4,5\n"), ',');
    EXPECT_EQ(Decide("A,B", "3,4,5\n" + rest), kNoDelimiter);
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
