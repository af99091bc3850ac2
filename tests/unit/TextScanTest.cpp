// The line test, the token splitter and the growable lists they fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Bytes.h"
#include "text/LineScan.h"
#include "text/NameList.h"

using namespace vorlane;

namespace {

std::vector<std::string> Strings(const NameList& list)
{
    std::vector<std::string> out;
    for (const CString& s : list)
        out.push_back(s.str());
    return out;
}

// The distinct room values a list passes through while growing to n elements by Add.
template <class T>
std::vector<int> RoomsWhileAdding(GrowableArray<T>& list, int n)
{
    std::vector<int> rooms;
    for (int i = 0; i < n; ++i) {
        list.Add(T());
        if (rooms.empty() || rooms.back() != list.GetAllocated())
            rooms.push_back(list.GetAllocated());
    }
    return rooms;
}

}  // namespace

TEST(LineScanTest, HasVisibleCharDecidesOnTheFirstVisibleByte)
{
    struct Case { const char* line; int visible; };
    const Case cases[] = {
        {"", 0},
        {" \t  \t", 0},
        {"\r", 0},                             // a line of a lone carriage return is blank
        {"\x01\x1F\x0B", 0},                   // control characters
        {"\x7F\x80\x8F\x9F\xA0", 0},           // DEL and the high bytes below 0xA1
        {".", 1},
        {"  \t~", 1},
        {"\x80\xA0 \xA1", 1},                  // 0xA1 is the first visible high byte
        {"\xFF", 1},
        {"  深度", 1},                          // code page 936 text
        {"\x81\x40", 1},                       // a lead byte below 0xA1 with an ASCII trail byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(HasVisibleChar(c.line), c.visible);
    }
    EXPECT_EQ(HasVisibleChar(nullptr), 0);
}

TEST(LineScanTest, SplitTokensCutsAtTabSpaceAndCommaOnly)
{
    struct Case { const char* line; std::vector<std::string> tokens; };
    const Case cases[] = {
        {"DEPTH,GR\tAC", {"DEPTH", "GR", "AC"}},
        {",,,", {}},
        {" \t, ,\t", {}},
        {"", {}},
        {"a;b", {"a;b"}},
        {"a,,b", {"a", "b"}},
        {"  a  b  ", {"a", "b"}},
        {"\r", {"\r"}},                             // CR is an ordinary byte to the splitter
        {"1.5\r", {"1.5\r"}},
        {"\"a b\" 'c'", {"\"a", "b\"", "'c'"}},     // no unquoting
        {"深度 伽马", {"深度", "伽马"}},             // Chinese words stay whole
        {"\x81\x40,\xFE\x7E\t\xA1\xA1", {"\x81\x40", "\xFE\x7E", "\xA1\xA1"}},
        {"x\x7F\x01y", {"x\x7F\x01y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        NameList out;
        SplitTokens(c.line, out);
        EXPECT_EQ(Strings(out), c.tokens);
    }
}

TEST(LineScanTest, SplitTokensAppendsAfterWhatTheListHolds)
{
    NameList out;
    SplitTokens("X Y", out);
    SplitTokens("Z", out);
    SplitTokens(" , ", out);
    EXPECT_EQ(Strings(out), (std::vector<std::string>{"X", "Y", "Z"}));
}

TEST(LineScanTest, SplitTokensKeepsEveryTokenOfALongLine)
{
    // Enough tokens for many reallocations, long enough not to fit in a string's own buffer.
    std::string line;
    std::vector<std::string> expected;
    for (int i = 0; i < 5000; ++i) {
        expected.push_back("curve_value_" + std::to_string(i));
        line += expected.back() + (i % 3 == 0 ? "," : i % 3 == 1 ? "\t" : "  ");
    }
    NameList out;
    SplitTokens(line.c_str(), out);
    EXPECT_EQ(Strings(out), expected);
}

// 測 is 0x9C 0x79 and 時 0x95 0x72: upper-casing their trail bytes would give 淵 and 昍.
TEST(BytesTest, AsciiCaseLeavesDoubleByteCharactersWhole)
{
    struct Case { const char* text; const char* upper; };
    const Case cases[] = {
        {"depth 測深 聲波時差", "DEPTH 測深 聲波時差"},
        {"gr東x", "GR東X"},                    // 東 is 0x96 0x7C
        {"\x81 a", "\x81 A"},                 // a lead byte without a trail byte is a byte
        {"\x81\x7F" "a", "\x81\x7F" "A"},
        {"a\x81", "A\x81"},                   // a lead byte at the end
        {"\x81\x61\x61", "\x81\x61" "A"},     // the second byte of a pair is never a letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        CString s = c.text;
        EXPECT_EQ(MakeUpperAscii(s), c.upper);
    }
    EXPECT_TRUE(SameIgnoringAsciiCase("loadFwdTxt", "LOADFWDTXT"));
    EXPECT_TRUE(SameIgnoringAsciiCase("測深gr", "測深GR"));
    EXPECT_FALSE(SameIgnoringAsciiCase("測深", "淵深"));
    EXPECT_FALSE(SameIgnoringAsciiCase("聲波時差", "聲波昍差"));
    EXPECT_FALSE(SameIgnoringAsciiCase("GR", "GRX"));
}

TEST(BytesTest, ListBarIsACharacterOfItsOwn)
{
    const std::string list = "東|質億|遼|GR";  // trail bytes 0x7C in each of the four
    const char* const last = list.data() + list.size();
    std::vector<std::string> names;
    for (const char* p = list.data();;) {
        const char* bar = FindListBar(p, last);
        names.emplace_back(p, bar);
        if (bar == last)
            break;
        p = bar + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"東", "質億", "遼", "GR"}));
}

TEST(BytesTest, WordsAreFoundOnlyAtCharacterStarts)
{
    struct Case { const char* text; const char* word; int at; };
    const Case cases[] = {
        {"RLEV 0.125", "RLEV", 0},
        {"# DEPTH GR", "DEPTH", 2},
        {"\x81" "DEPTH GR", "DEPTH", -1},            // 0x81 0x44 is one character
        {"\x81" "DEPTH DEPTH", "DEPTH", 7},
        {"\x81 DEPTH", "DEPTH", 2},                  // a lead byte before a blank is a byte
        {"\x81" "项目名称", "项目名称", -1},         // 0x81 and the first byte of 项 are one character
        {"井 项目名称 GR", "项目名称", 3},
        {"DEPT", "DEPTH", -1},
        {"", "DEPTH", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(FindWord(CString(c.text), c.word), c.at);
    }
}

TEST(GrowableArrayTest, GrowsByAnEighthOfTheCountBetweenFourAnd1024)
{
    DWordArray words;
    const std::vector<int> expected = {4,  8,  12, 16, 20, 24,  28,  32,  36,  40,  45,  50, 56,
                                       63, 70, 78, 87, 97, 109, 122, 137, 154, 173, 194, 218};
    EXPECT_EQ(RoomsWhileAdding(words, 200), expected);

    NameList names;  // the same rule for every element type
    EXPECT_EQ(RoomsWhileAdding(names, 200), expected);

    DWordArray big;
    const std::vector<int> rooms = RoomsWhileAdding(big, 40000);
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        const int step = rooms[i] - rooms[i - 1];
        SCOPED_TRACE(rooms[i - 1]);
        if (rooms[i - 1] >= 8192)
            EXPECT_EQ(step, 1024);  // an eighth of the count, capped
        else
            EXPECT_LT(step, 1024);
    }
}

TEST(GrowableArrayTest, SetSizeZeroesNewElementsAndDropsSurplus)
{
    DWordArray words;
    words.SetSize(3);
    EXPECT_EQ(words.GetAllocated(), 4);  // the needed size or the old room plus a step
    for (unsigned w : words)
        EXPECT_EQ(w, 0u);
    words[0] = 7;
    words[2] = 9;
    words.SetSize(1);
    words.SetSize(3);  // within the room: the dropped slots come back as zero
    EXPECT_EQ(words[0], 7u);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(words[2], 0u);

    words.SetSize(100);
    EXPECT_EQ(words.GetAllocated(), 100);
    words.Add(1);
    EXPECT_EQ(words.GetAllocated(), 112);  // 100 + 100 / 8

    NameList names;
    names.Add("GR");
    names.Add("AC");
    names.SetSize(1);
    names.SetSize(2);
    EXPECT_EQ(Strings(names), (std::vector<std::string>{"GR", ""}));

    names.RemoveAll();
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(names.GetAllocated(), 0);
}

TEST(GrowableArrayTest, OwnStepReplacesTheAutomaticStep)
{
    DWordArray words;
    words.SetSize(0, 10);
    words.Add(1);
    EXPECT_EQ(words.GetAllocated(), 10);
    words.SetSize(10);
    words.Add(2);
    EXPECT_EQ(words.GetAllocated(), 20);
    words.SetSize(words.GetSize(), 0);  // back to the automatic step
    words.SetSize(20);
    words.Add(3);
    EXPECT_EQ(words.GetAllocated(), 24);
}

TEST(GrowableArrayTest, AddingAnOwnElementSurvivesReallocation)
{
    const std::string longName(64, 'n');  // lives on the heap, freed if the slot moved first
    NameList names;
    for (int i = 0; i < 4; ++i)
        names.Add(CString(longName + std::to_string(i)));
    ASSERT_EQ(names.GetAllocated(), names.GetSize());
    names.Add(names[0]);
    EXPECT_EQ(names[4], names[0]);

    ColumnMap map;
    for (int i = 0; i < 4; ++i)
        map.Add(i, CString(longName + std::to_string(i)));
    map.Add(9, map[1].strName);
    EXPECT_EQ(map[4].strName, map[1].strName);
}

TEST(GrowableArrayTest, CopiesAreIndependentAndMovesEmptyTheSource)
{
    NameList a;
    a.Add("DEPTH");
    a.Add("GR");
    NameList b = a;
    b.ElementAt(0) = "AC";
    b.Add("SP");
    EXPECT_EQ(Strings(a), (std::vector<std::string>{"DEPTH", "GR"}));
    EXPECT_EQ(Strings(b), (std::vector<std::string>{"AC", "GR", "SP"}));

    NameList c = std::move(b);
    EXPECT_EQ(c.GetSize(), 3);
    EXPECT_EQ(b.GetSize(), 0);  // NOLINT(bugprone-use-after-move): moved-from state is defined
    b.Add("X");
    EXPECT_EQ(Strings(b), (std::vector<std::string>{"X"}));
    a = c;
    EXPECT_EQ(Strings(a), Strings(c));
}

TEST(ColumnMapTest, EntriesKeepColumnAndNameInOrder)
{
    ColumnMap map;
    map.SetSize(1);
    EXPECT_EQ(map[0].nColumn, 0);  // a new entry is column 0 with no name
    EXPECT_TRUE(map[0].strName.IsEmpty());
    map.RemoveAll();

    EXPECT_EQ(map.Add(2, "GR"), 0);
    const ColumnMapEntry first = map.GetAt(0);
    EXPECT_EQ(map.Add(5, "AC"), 1);
    for (int i = 2; i < 40; ++i)  // a copy taken before survives later appends
        map.Add(i + 10, "X");
    map.ElementAt(0).strName = "SP";

    EXPECT_EQ(first.nColumn, 2);
    EXPECT_EQ(first.strName, "GR");
    EXPECT_EQ(map.GetAt(1).nColumn, 5);
    EXPECT_EQ(map.GetAt(1).strName, "AC");
    EXPECT_EQ(map.GetAt(0).strName, "SP");
    EXPECT_EQ(map.GetSize(), 40);
}
