// LoadFwdTxt end to end: keyword lines, the column-header line, rows, and Copy(n) of each curve.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "grid/DelimitedFields.h"
#include "text/Number.h"

#include "kit/CCurverClipboard.h"
#include "kit/KitBlock.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// Both members are doubles although the import stores single precision, so an expected value that
// float can't hold exactly has to be written as a widened float, such as
// static_cast<double>(0.1f).
struct Point {
    double depth;
    double value;
    // Exact comparison with no tolerance. Infinities match themselves, and -0.0 equals 0.0, so the
    // sign of a zero is not told apart.
    bool operator==(const Point& o) const { return depth == o.depth && value == o.value; }
};

// Lets a failed comparison of point vectors print depths and values instead of raw bytes. It has
// to stay in the namespace of Point, where argument-dependent lookup finds it.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << "(" << p.depth << ", " << p.value << ")";
}

}  // namespace

class ForwardTextScenario : public Scenario {
protected:
    // n counts from 0 and leaves the depth column out: under "#DEPTH GR SP", curve 0 is GR and
    // curve 1 is SP. Callers check the pointer before they use it.
    std::unique_ptr<CCurverClipboard> Curve(HostObject& o, int n)
    {
        return Copied<CCurverClipboard>(o, n, KitKind::Curve);
    }

    // Reduces a curve to pairs that compare in one step, so that a missing, surplus or reordered
    // point fails as well as a wrong value.
    static std::vector<Point> Points(const CCurverClipboard& c)
    {
        std::vector<Point> out;
        for (const CurvePoint& p : c.m_arrData.Items())
            out.push_back({p.depth, p.value});
        return out;
    }

    // Every call uses the same fixture name and passes on the method's own result, so a false here
    // is the import's refusal and not a test failure in itself.
    bool Import(HostObject& o, const std::string& text)
    {
        return Method(o, "LoadFwdTxt", {S(host.WriteFixture("fwd.txt", text))});
    }
};

TEST_F(ForwardTextScenario, SampleFileGivesOneCurvePerColumn)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Method(*o, "LoadFwdTxt", {S(host.DataPath("samples/forward.txt"))}));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 3);
    const char* names[] = {"GR", "SP", "AC"};
    for (int n = 0; n < 3; ++n) {
        auto curve = Curve(*o, n);
        ASSERT_TRUE(curve) << n;
        EXPECT_EQ(curve->m_strName, names[n]);
        EXPECT_EQ(curve->m_fInterval, 0.125f);
        // Nine points are eight steps of 0.125, which leads from 1200 at index 0 to 1201 at index
        // 8.
        ASSERT_EQ(curve->m_arrData.GetSize(), 9);
        EXPECT_EQ(curve->m_arrData[0].depth, static_cast<double>(1200.0f));
        EXPECT_EQ(curve->m_arrData[8].depth, static_cast<double>(1201.0f));
    }
    // -13.90 has no exact binary form. Its float widened to double differs from the double
    // literal, so the cast is needed for an exact match.
    EXPECT_EQ(Curve(*o, 1)->m_arrData[4].value, static_cast<double>(-13.90f));
    // With three curves the valid indexes are 0 to 2. The nearest index on either side is refused
    // by a plain false, without a message.
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(3)}));
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(-1)}));
    EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(ForwardTextScenario, HeaderRulesAndRowShapes)
{
    const float null = static_cast<float>(-999.25);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int count;
        float interval;
        std::vector<Point> first;  // points of the first curve
    };
    const Case cases[] = {
        {"keywords are case-sensitive", "#depth GR\n1 2\n", false, 0, 0, {}},
        {"depth alone", "#DEPTH\n1\n2\n", true, 0, 0, {}},
        {"no rows", "RLEV           0.5\n#DEPTH A B\n", true, 2, 0.5f, {}},
        {"an RLEV line holding #DEPTH is an interval line",
         "RLEV #DEPTH 0.5\n#DEPTH A\n1 2\n", true, 1, 0, {{1, 2}}},
        {"STDEP, ENDEP, CURVENAME lines are passed over",
         "STDEP #DEPTH\nENDEP #DEPTH\nCURVENAME #DEPTH X\n#DEPTH A\n1 2\n", true, 1, 0, {{1, 2}}},
        {"the number must end the RLEV line within ten bytes",
         "RLEV 0.125\n#DEPTH A\n", true, 1, 0, {}},
        {"the last RLEV line counts", "RLEV          0.25\nRLEV           0.5\n#DEPTH A\n", true, 1, 0.5f, {}},
        {"surplus tokens are ignored, short rows get the null value",
         "#DEPTH A B\n1 2 3 4\n5\n6,7\n", true, 2, 0, {{1, 2}, {5, null}, {6, 7}}},
        {"blank lines anywhere, tabs and commas separate",
         "\n  \t\n#DEPTH\tA\n\n\r\n1,\t2\n \n", true, 1, 0, {{1, 2}}},
        {"values are single precision widened", "#DEPTH A\n0.1 0.3\n", true, 1, 0,
         {{static_cast<double>(0.1f), static_cast<double>(0.3f)}}},
        {"extremes narrow to single precision alike on every build",
         "#DEPTH A\n1 1e39\n2 -1e400\n3 1e-50\n4 1.4e-45\n5 16777217\n6 3.4028235e38\n7 -0\n", true, 1, 0,
         {{1, inf}, {2, -inf}, {3, 0}, {4, static_cast<double>(1.4e-45f)}, {5, 16777216},
          {6, static_cast<double>(3.4028235e38f)}, {7, -0.0}}},
        {"a value without a number is the null value, a number's prefix counts",
         "#DEPTH A\n1 abc\n2x 3e\n3 inf\n4 0x10\n5 nan\n6 -.e1\n", true, 1, 0,
         {{1, null}, {2, 3}, {3, null}, {4, 0}, {5, null}, {6, null}}},
        {"STDEP and ENDEP limit nothing", "STDEP 10\nENDEP 11\n#DEPTH A\n5 1\n20 2\n", true, 1, 0, {{5, 1}, {20, 2}}},
        {"CR LF line ends", "RLEV          2\r\n#DEPTH A\r\n1 2\r\n", true, 1, 2, {{1, 2}}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        EXPECT_EQ(Import(*o, c.text), c.ok) << c.what;
        EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), c.count) << c.what;
        if (c.count == 0)
            continue;
        auto curve = Curve(*o, 0);
        ASSERT_TRUE(curve) << c.what;
        EXPECT_EQ(curve->m_fInterval, c.interval) << c.what;
        EXPECT_EQ(Points(*curve), c.first) << c.what;
    }
    EXPECT_TRUE(host.TakeMessages().empty());
}

// A row whose depth holds no number gives no point, and the import says how many such rows
// it left out; a row of separators alone holds nothing and is not counted. In a delimited
// file a depth field with words after its number is a line aligned with blanks, whose
// values the delimiter cannot part: no point either.
TEST_F(ForwardTextScenario, RowsWithoutADepthAreLeftOutAndCounted)
{
    const double null = -999.25;
    struct Case {
        const char* what;
        std::string text;
        std::vector<Point> first;  // points of the first curve
        std::vector<std::string> messages;
    };
    const std::string one = "有 1 行的深度不是数字，未导入。";
    const Case cases[] = {
        {"words, infinity, separators alone", "#DEPTH A B\nabc 1 2\n,,,\n\t,\ninf 3\nINFO 4\n0x10 5\n.5 1\n",
         {{0, 5}, {0.5, 1}}, {"有 3 行的深度不是数字，未导入。"}},
        {"keyword lines after the header are rows", "#DEPTH A\n1 2\nSTDEP 5\n3 4\n", {{1, 2}, {3, 4}}, {one}},
        {"a line aligned with blanks in a comma file", "#DEPTH,GR,SP\n100,45,2.1\n101 46 2.2\n102,47,2.3\n",
         {{100, 45}, {102, 47}}, {one}},
        {"the same with quotes in it", "#DEPTH,GR\n100,\"45\"\n101 46 \"x\"\n102,47\n", {{100, 45}, {102, 47}}, {one}},
        {"an empty depth field", "#DEPTH;GR\n100;45\n;46\n;\n101;\n", {{100, 45}, {101, null}}, {one}},
        {"blanks after the depth are no words", "#DEPTH,GR\n100 ,45\n\"101 \",46\n", {{100, 45}, {101, 46}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Create("Vorlane.CurveData");
        ASSERT_TRUE(Import(*o, c.text));
        EXPECT_EQ(host.TakeMessages(), c.messages);
        auto curve = Curve(*o, 0);
        ASSERT_TRUE(curve);
        EXPECT_EQ(Points(*curve), c.first);
    }
}

TEST_F(ForwardTextScenario, DelimitedExportsKeepEachValueInItsColumn)
{
    const double null = -999.25;
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::vector<std::vector<Point>> curves;
    };
    const Case cases[] = {
        {"an empty field is a null value", "#DEPTH,GR,SP\n100,3,4\n150,,6\n150.5,7,\n", {"GR", "SP"},
         {{{100, 3}, {150, null}, {150.5, 7}}, {{100, 4}, {150, 6}, {150.5, null}}}},
        {"quoted names and values", "#DEPTH,\"Gamma Ray\",\"SP, raw\"\r\n\"100\",\"3\",\"\"\r\n", {"Gamma Ray", "SP, raw"},
         {{{100, 3}}, {{100, null}}}},
        {"tabs", "#DEPTH\tGR\tSP\n100\t\t4\n", {"GR", "SP"}, {{{100, null}}, {{100, 4}}}},
        {"keyword lines before the header", "STDEP 100\nRLEV          0.5\n#DEPTH, GR\n100 ,\n101, 2\n", {"GR"},
         {{{100, null}, {101, 2}}}},
        {"blank-aligned rows under a comma header", "#DEPTH,GR,SP\n100 3 4\n", {"GR", "SP"},
         {{{100, 3}}, {{100, 4}}}},
        {"a trailing delimiter and missing trailing fields", "#DEPTH,GR,RHOB\n100,45,2.5,\n100.5,,2.25,\n101,47\n",
         {"GR", "RHOB"}, {{{100, 45}, {100.5, null}, {101, 47}}, {{100, 2.5}, {100.5, 2.25}, {101, null}}}},
        {"extra fields", "#DEPTH\tGR\n100\t45\t9\t9\n101\t47\n", {"GR"}, {{{100, 45}, {101, 47}}}},
        {"semicolons with decimal commas", "#DEPTH;GR;RHOB\n1200,5;45,25;2,5\n1201;46.5;\n", {"GR", "RHOB"},
         {{{1200.5, 45.25}, {1201, 46.5}}, {{1200.5, 2.5}, {1201, null}}}},
        {"quoted decimal commas", "#DEPTH,GR\n\"1200,5\",\"45,25\"\n1201,\"1,5\"\n", {"GR"},
         {{{1200.5, 45.25}, {1201, 1.5}}}},
        {"quoted thousands where points are the decimal marks", "#DEPTH,GR\n\"1,200.5\",45.5\n\"1,201\",\"2,000\"\n",
         {"GR"}, {{{1200.5, 45.5}, {1201, 2000}}}},
    };
    for (const Case& c : cases) {
        auto o = Create("Vorlane.CurveData");
        ASSERT_TRUE(Import(*o, c.text)) << c.what;
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), static_cast<short>(c.names.size())) << c.what;
        for (std::size_t n = 0; n < c.names.size(); ++n) {
            auto curve = Curve(*o, static_cast<int>(n));
            ASSERT_TRUE(curve) << c.what;
            EXPECT_EQ(curve->m_strName, c.names[n]) << c.what;
            EXPECT_EQ(Points(*curve), c.curves[n]) << c.what << ", curve " << n;
        }
    }
}

TEST_F(ForwardTextScenario, CurvesComeInColumnOrderNamedByTheHeader)
{
    auto o = Create("Vorlane.CurveData");
    // The two columns have opposite signs, so swapped columns can't pass unnoticed.
    ASSERT_TRUE(Import(*o, "#DEPTH GR SP\n10 1 -1\n10.5 2 -2\n"));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    auto gr = Curve(*o, 0);
    auto sp = Curve(*o, 1);
    EXPECT_EQ(gr->m_strName, "GR");
    EXPECT_EQ(sp->m_strName, "SP");
    EXPECT_EQ(Points(*sp), (std::vector<Point>{{10, -1}, {10.5, -2}}));
}

TEST_F(ForwardTextScenario, ASecondImportReplacesTheFirst)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Import(*o, "#DEPTH A B C\n1 2 3 4\n"));
    ASSERT_TRUE(Import(*o, "#DEPTH X\n5 6\n"));
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 1);
    auto x = Curve(*o, 0);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->m_strName, "X");
    EXPECT_EQ(Points(*x), (std::vector<Point>{{5, 6}}));
    // Index 1 was valid after the first import. Its refusal shows that the old curves are gone and
    // not merely hidden by the new count.
    EXPECT_FALSE(Method(*o, "Copy", {Value::Short(1)}));
}

// Two kinds of failure: a file without a header line fails silently, a file that can't be found
// fails with exactly one message. Neither may touch the two curves already held.
TEST_F(ForwardTextScenario, FailuresKeepThePreviousImport)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Import(*o, "#DEPTH A B\n1 2 3\n"));
    EXPECT_FALSE(Import(*o, "no header here\n1 2\n"));
    EXPECT_TRUE(host.TakeMessages().empty());
    EXPECT_FALSE(Method(*o, "LoadFwdTxt", {S(host.MissingPath())}));
    EXPECT_EQ(host.TakeMessages().size(), 1u);
    EXPECT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    EXPECT_EQ(Curve(*o, 1)->m_strName, "B");
}

TEST_F(ForwardTextScenario, CopyWhileTheClipboardIsHeldRaisesAndTheObjectStaysUsable)
{
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Import(*o, "#DEPTH A\n1 2\n"));
    host.HoldClipboard(true);
    // Call is used here because the test needs the status and the exception text, not just
    // success. Index 0 is valid, which leaves the held clipboard as the cause of the failure.
    const InvokeOutcome r = o->Call("Copy", kInvokeMethod, {Value::Short(0)});
    // Must come before the last check, since Curve itself copies through the clipboard.
    host.HoldClipboard(false);
    EXPECT_EQ(r.status, InvokeStatus::Exception);
    EXPECT_FALSE(r.exceptionText.IsEmpty());
    EXPECT_TRUE(Curve(*o, 0));
}

}  // namespace vorlane::test

namespace vorlane::test {

TEST_F(ForwardTextScenario, RowsAcrossTheReadersBlocksArriveWhole)
{
    // About 2.5 megabytes: rows cut by the reader's block ends, CR LF, blank lines, and rows
    // one token short of the header.
    std::string text = "RLEV        0.5\r\n#DEPTH A B C D E F G H I J K\r\n";
    const int rows = 60000;
    for (int i = 0; i < rows; ++i) {
        text += std::to_string(1000 + i) + ".5";
        // Every seventh row, from row 0 on, stops after ten values and so lacks column K. Row 8
        // reads "1008.5 8.1 8.2" and so on up to "8.11", while row 7 ends at "7.10".
        for (int c = 1; c < (i % 7 ? 12 : 11); ++c)
            text += " " + std::to_string(i % 97) + "." + std::to_string(c);
        // The blank lines after every thousandth row must add no points, or the size check against
        // rows fails.
        text += i % 1000 == 0 ? "\r\n\r\n   \r\n" : "\r\n";
    }
    auto o = Create("Vorlane.CurveData");
    ASSERT_TRUE(Import(*o, text));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 11);
    // The first column and the last one, which is the column the short rows leave without a value.
    for (int n : {0, 10}) {
        auto curve = Curve(*o, n);
        ASSERT_TRUE(curve) << n;
        ASSERT_EQ(curve->m_arrData.GetSize(), rows) << n;
        EXPECT_EQ(curve->m_fInterval, 0.5f);
        for (int i : {0, 31, rows - 2, rows - 1}) {
            EXPECT_EQ(curve->m_arrData[i].depth, static_cast<double>(static_cast<float>(1000 + i + 0.5))) << i;
            // Curve n was written with the suffix n + 1: row 31 of curve 10 is "31.11". Of the
            // sampled rows only row 0 is a short one, so it alone expects the null value in the
            // last curve.
            const double value = n == 10 && i % 7 == 0
                                     ? kKitNullValue
                                     : static_cast<double>(std::stof(std::to_string(i % 97) + "." + std::to_string(n + 1)));
            EXPECT_EQ(curve->m_arrData[i].value, value) << n << " row " << i;
        }
    }
}

}  // namespace vorlane::test

namespace vorlane::test {

namespace {

// What the row rule makes of one line, by the plainest reading of it: the line's tokens (runs
// of bytes other than tab, space and comma) or its fields (inside their quotes), each read
// by the number rule alone; no point when the first one holds no number.
bool ModelRow(const std::string& line, char delimiter, std::size_t columns, std::vector<Point>& curves)
{
    // each part's value, and whether it holds a number
    std::vector<std::pair<double, bool>> parts;
    const auto prefix = [](const char* first, const char* last) {
        double v = kKitNullValue;
        const bool number = StartsWithNumber(first, last);
        if (number)
            v = AtoFOr(first, last, kKitNullValue);
        return std::make_pair(v, number);
    };
    if (delimiter == kNoDelimiter) {
        std::string token;
        for (char c : line + " ") {
            if (c != ' ' && c != '\t' && c != ',') {
                token += c;
            } else if (!token.empty()) {
                parts.push_back(prefix(token.data(), token.data() + token.size()));
                token.clear();
            }
        }
    } else {
        FieldReader reader(line.data(), line.data() + line.size(), delimiter);
        for (DelimitedField field; reader.Next(field);) {
            const DelimitedField inside = WithinQuotes(field);
            if (field.Quoted() && std::find(inside.first, inside.last, ',') != inside.last) {
                // a comma inside quotes: the whole field read with the comma as its decimal mark
                const std::string text = FieldText(field);
                const double v = MarkedNumber(text.data(), text.data() + text.size(), false);
                parts.emplace_back(std::isnan(v) ? kKitNullValue : v, !std::isnan(v));
            } else {
                parts.push_back(prefix(inside.first, inside.last));
            }
        }
    }
    const auto value = [&](std::size_t i) {
        return static_cast<double>(static_cast<float>(i < parts.size() ? parts[i].first : kKitNullValue));
    };
    if (parts.empty() || !parts[0].second)
        return false;
    curves.clear();
    for (std::size_t c = 1; c <= columns; ++c)
        curves.push_back({value(0), value(c)});
    return true;
}

// A value of one of the shapes a row's token or field can take, good or not.
std::string RandomValue(std::mt19937& random, char delimiter)
{
    static const char* const shapes[] = {
        "123.45", "-0.5e3", "7", "+.5", "1e", "1e+", "5.", "x1", "1x", "-", ".", "", "\v5", "\r", "\f-2",
        "0.55496529", "6230.00701454", "9007199254740993", "1e400", "-1e-400", "000012.50", "1.5.5",
        "4.9e-324", "0.1234567890123456789012", "1e22", "1e23",
    };
    const std::size_t n = sizeof shapes / sizeof shapes[0];
    // Four picks beyond the table select an ordinary decimal, so the odd shapes dominate without
    // crowding out normal numbers.
    const std::size_t pick = random() % (n + 4);
    if (pick >= n) {  // a plain decimal of the usual kind
        std::string s = std::to_string(random() % 100000) + "." + std::to_string(random() % 100000);
        return random() % 4 == 0 ? "-" + s : s;
    }
    std::string s = shapes[pick];
    // Quotes only mean something in the delimited forms. In the comma form "7" becomes "7,9"
    // inside quotes, and a reader that split there would shift all later columns.
    if (delimiter != kNoDelimiter && random() % 6 == 0)
        s = "\"" + s + (delimiter == ',' ? ",9\"" : "\"");  // quoted, a delimiter inside
    // The padding goes outside any quotes. It is kept from the blank-separated form, where spaces
    // are separators and not part of a value.
    if (delimiter != kNoDelimiter && random() % 6 == 0)
        s = " " + s + "  ";
    return s;
}

}  // namespace

TEST_F(ForwardTextScenario, RowsAreReadAsTheirTokensOrFieldsOneByOne)
{
    // Random rows, in each of the three row forms, against the row rule read field by field.
    const std::size_t columns = 3;
    struct Form {
        const char* header;
        char delimiter;
    };
    const Form forms[] = {{"#DEPTH A B C", kNoDelimiter}, {"#DEPTH,A,B,C", ','}, {"#DEPTH\tA\tB\tC", '\t'}};
    // A fixed seed repeats the same number sequence on each run. The generator is not restarted
    // between forms, so each form goes on with fresh values.
    std::mt19937 random(11);
    for (const Form& form : forms) {
        SCOPED_TRACE(form.header);
        std::string text = std::string(form.header) + "\r\n";
        std::vector<std::vector<Point>> want(columns);
        for (int row = 0; row < 3000; ++row) {
            std::string line = std::to_string(1000 + row) + "." + std::to_string(random() % 1000);
            // One row in five gets an arbitrary shape as its depth, which produces rows that must
            // give no point at all.
            if (row % 5 == 0)
                line = RandomValue(random, form.delimiter);
            for (std::size_t c = 0; c < columns; ++c) {
                // A delimited row always gets its separator, so its columns stay put. In the blank
                // form one value in eight is glued to the text before it: "1001.5" and "7" become
                // "1001.57", and the row ends up a token short.
                if (form.delimiter != kNoDelimiter)
                    line += form.delimiter;
                else if (random() % 8 != 0)  // a row may run out of tokens
                    line += " \t,"[random() % 3] + std::string(random() % 2, ' ');
                line += RandomValue(random, form.delimiter);
            }
            text += line + (row % 3 ? "\n" : "\r\n");
            std::vector<Point> points;
            // The model sees the line without its line end, whereas the file mixes LF and CR LF;
            // both have to give the same points. Rows it refuses are left out of want, so a point
            // imported from one of them fails the comparison.
            if (ModelRow(line, form.delimiter, columns, points)) {
                for (std::size_t c = 0; c < columns; ++c)
                    want[c].push_back(points[c]);
            }
        }
        auto o = Create("Vorlane.CurveData");
        ASSERT_TRUE(Import(*o, text));
        // The count follows from the header alone, whatever the random rows hold.
        ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), static_cast<short>(columns));
        for (std::size_t c = 0; c < columns; ++c) {
            auto curve = Curve(*o, static_cast<int>(c));
            ASSERT_TRUE(curve) << c;
            EXPECT_EQ(Points(*curve), want[c]) << "curve " << c;
        }
    }
}

}  // namespace vorlane::test
