// The curve-name dictionary: registry location, file path, line rules, fallbacks, default lists.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/AutomationObject.h"
#include "dialogs/DialogIds.h"
#include "platform/Exceptions.h"
#include "platform/GridView.h"
#include "platform/RegistryKey.h"
#include "platform/headless/Headless.h"
#include "text/CurveNameDictionary.h"
#include "text/DefaultColumnLists.h"

using namespace vorlane;

namespace {

// Checks the column name lists that come from a dictionary text file whose folder is stored in the
// registry. A typical test writes the file into its own temporary folder, points the registry
// value there, and compares the '|'-joined list from Curve or Discrete with the expected one.
// Where the key cannot be opened, the file is not found or no line yields a name, the built-in
// default list is expected. The remaining tests reach the same names through the paste dialogs,
// make the file read fail, or use the registry key class directly.
constexpr sys::RegistryRoot kMachine = sys::RegistryRoot::LocalMachine;
const char kKey[] = "SOFTWARE\\Dravik\\Tovrandelmire\\2.00";
const char kValue[] = "METHOD FILE LOCATION";
const char kFileName[] = "Dravik_CurveName.txt";

std::vector<std::string> Split(const std::string& list)
{
    // Starting with one empty name keeps empty entries: "a|b|" gives "a", "b" and "", which is how
    // a list ending in "|" can be recognised.
    std::vector<std::string> names(1);
    for (char c : list) {
        if (c == '|')
            names.emplace_back();
        else
            names.back() += c;
    }
    return names;
}

class CurveNameDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Reset();
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vorlane-dict-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        EXPECT_EQ(headless::OpenRegistryKeys(), 0u);  // every path closes the key
        headless::Reset();
        std::filesystem::remove_all(m_dir);
    }

    void Write(const std::string& path, const std::string& text)
    {
        // Binary mode keeps "\r\n" as the cases spell it, and the temporary stream closes at the
        // end of the statement, so the text is on disk before the dictionary is read.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The dictionary in the test's folder, and the registry pointing there.
    void Dictionary(const std::string& text)
    {
        Write(m_dir + "/" + kFileName, text);
        // The trailing slash is needed because the file name is appended to the value with no
        // separator added.
        headless::SetRegistryValue(kMachine, kKey, kValue, m_dir + "/");
    }
    // The list is built anew on each call, so one test can change the file or the registry and
    // call again.
    static std::string Curve() { return BuildColumnNameList(kCurveNamePrefix, kCurveDefaultList).str(); }
    static std::string Discrete()
    {
        return BuildColumnNameList(kDiscreteNamePrefix, kDiscreteDefaultList).str();
    }

    std::string m_dir;
};

}  // namespace

TEST_F(CurveNameDictionaryTest, DefaultListsAreExact)
{
    const std::string curve = kCurveDefaultList;
    // A size in bytes, not characters, so the Chinese first name counts for more than two.
    EXPECT_EQ(curve.size(), 242u);
    const std::vector<std::string> names = Split(curve);
    ASSERT_EQ(names.size(), 56u);
    EXPECT_EQ(names[0], "深度");
    EXPECT_EQ(names[28], "PORT");
    // The tabs are part of the name. The count of 5 below shows that no other entry holds one.
    EXPECT_EQ(names[29], "\t\t\t\t\tPORF");
    EXPECT_EQ(names[55], "CVR10");
    EXPECT_EQ(std::count(curve.begin(), curve.end(), '\t'), 5);

    const std::vector<std::string> discrete = Split(kDiscreteDefaultList);
    ASSERT_EQ(discrete.size(), 13u);
    EXPECT_EQ(discrete[1], "Data1");
    EXPECT_EQ(discrete[12], "Data12");
    EXPECT_EQ(Split(kTextLayerColumnList).back(), "");  // the text list ends with "|"
}

TEST_F(CurveNameDictionaryTest, FolderValueIsPrefixedAsItStands)
{
    Write(m_dir + "/" + kFileName, "CURVE_LETTER: GR SP AC\n");
    // Creates a file whose own name starts with "sub" in the test's folder, not a file in a
    // subfolder.
    Write(m_dir + "/sub" + kFileName, "CURVE_LETTER: SUB\n");
    struct Case { std::string value; std::string list; };
    // In the case with the zero byte, the length 12 (the zero and the 11 characters of
    // "/elsewhere/") is given because a plain literal would end at the zero.
    const Case cases[] = {
        {m_dir + "/", "深度|GR|SP|AC"},
        {m_dir, kCurveDefaultList},                            // no separator: no such file
        {m_dir + "/sub", "深度|SUB"},                          // the name is appended directly
        {m_dir + "/" + std::string("\0/elsewhere/", 12), "深度|GR|SP|AC"},  // cut at the zero
        {"/no/such/folder/", kCurveDefaultList},
    };
    for (const Case& c : cases) {
        headless::SetRegistryValue(kMachine, kKey, kValue, c.value);
        EXPECT_EQ(Curve(), c.list) << c.value;
    }
}

TEST_F(CurveNameDictionaryTest, KeyMissingOrRefusedGivesDefault)
{
    Write(m_dir + "/" + kFileName, "CURVE_LETTER: GR\n");
    EXPECT_EQ(Curve(), kCurveDefaultList);  // no key at all

    // A neighbouring key holds a good folder, yet the result stays the default: only the exact key
    // path counts.
    headless::SetRegistryValue(kMachine, "SOFTWARE\\Dravik\\Other", kValue, m_dir + "/");
    EXPECT_EQ(Curve(), kCurveDefaultList);

    headless::SetRegistryValue(kMachine, "software\\dravik\\tovrandelmire\\2.00", kValue, m_dir + "/");
    EXPECT_EQ(Curve(), "深度|GR");  // registry names ignore letter case
    // The value and the file are still in place, so the default can only come from the refused
    // key.
    headless::DenyRegistryKey(kMachine, kKey);
    EXPECT_EQ(Curve(), kCurveDefaultList);
}

TEST_F(CurveNameDictionaryTest, MissingValueReadsFileInCurrentDirectory)
{
    // The key opens but has no value, so the folder is empty and the bare file name is looked up
    // in the current directory.
    headless::CreateRegistryKey(kMachine, kKey);
    EXPECT_EQ(Curve(), kCurveDefaultList);  // and no file here

    Write(m_dir + "/" + kFileName, "CURVE_LETTER: LOCAL\n");
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    // The list is kept in a variable so that the directory, which belongs to the whole process, is
    // restored before the comparison.
    const std::string list = Curve();
    ASSERT_EQ(chdir(saved), 0);
    EXPECT_EQ(list, "深度|LOCAL");
}

TEST_F(CurveNameDictionaryTest, LinesWithThePrefixGiveTheirNames)
{
    struct Case { std::string text; std::string list; };
    // The prefix is matched with its letter case, anywhere in a line, and what follows is split at
    // blanks, tabs and commas. Runs of separators give no empty names: "GR, SP  AC" is three.
    // Names add up over several lines, repeats stay, and a second prefix on the same line is an
    // ordinary name. 深度 comes first although the file does not list it.
    const Case cases[] = {
        {"CURVE_LETTER:GR, SP  AC", "深度|GR|SP|AC"},
        {"CURVE_LETTER: GR\nCURVE_LETTER:\tSP\n", "深度|GR|SP"},
        {"\r\n\r\n  \t\r\nCURVE_LETTER: GR\r\nnoise\r\nCURVE_LETTER: SP", "深度|GR|SP"},
        {"curve_letter: GR\nCurve_Letter: SP\n", kCurveDefaultList},
        {"xxCURVE_LETTER:GR\n", "深度|GR"},
        {"CURVE_LETTER: A CURVE_LETTER: B\n", "深度|A|CURVE_LETTER:|B"},
        {"CURVE_LETTER:\nCURVE_LETTER:  ,\t\n", kCurveDefaultList},
        {"CURVE_LETTER: gr GR gr\n", "深度|gr|GR|gr"},
        {"DISCRETE_LETTER: POR SW\nCURVE_LETTER: 自然伽马\n", "深度|自然伽马"},
        {"", kCurveDefaultList},
    };
    for (const Case& c : cases) {
        Dictionary(c.text);
        EXPECT_EQ(Curve(), c.list) << c.text;
    }
}

TEST_F(CurveNameDictionaryTest, DiscreteDialogTakesOnlyItsPrefix)
{
    // The fallback is decided per prefix: a dictionary with only curve lines still leaves the
    // discrete list at its default.
    Dictionary("CURVE_LETTER: GR SP AC\n");
    EXPECT_EQ(Discrete(), kDiscreteDefaultList);
    Dictionary("CURVE_LETTER: GR\nDISCRETE_LETTER: POR SW\n");
    EXPECT_EQ(Discrete(), "深度|POR|SW");
    EXPECT_EQ(Curve(), "深度|GR");
}

// Through the dialogs: for a file without a header the curve dialog offers the curve names
// and the discrete dialog the discrete names of the same dictionary.
TEST_F(CurveNameDictionaryTest, EachPasteDialogOffersTheNamesOfItsPrefix)
{
    Dictionary("CURVE_LETTER: GR SP\nDISCRETE_LETTER: POR\n");
    const std::string path = m_dir + "/headerless.txt";
    Write(path, "1 2\n3 4\n");
    struct Case { const char* progId; std::vector<std::string> offered; };
    const Case cases[] = {
        {"Vorlane.CurveData", {"深度", "GR", "SP"}},
        {"Vorlane.DiscreteData", {"深度", "POR"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> offered;
        headless::PushDialogScript([&](headless::DialogUser& u) {
            if (GridView* grid = u.Grid(IDC_GRID))
                offered = grid->OfferedNames();
            u.PressCancel();
        });
        auto o = FindClassByProgId(c.progId)->create();
        Invoke(*o, *FindMember(o->GetMemberTable(), "Load"), kInvokeMethod, {Value::String(path)});
        EXPECT_EQ(offered, c.offered) << c.progId;
    }
}

TEST_F(CurveNameDictionaryTest, ReadErrorLeavesAsFileException)
{
    Dictionary("CURVE_LETTER: GR\n");
    headless::FailAlways(headless::Fault::FileRead, m_dir + "/" + kFileName);
    EXPECT_THROW(Curve(), CFileException);
}

TEST_F(CurveNameDictionaryTest, QueryStringEmptiesOutWhenValueIsMissing)
{
    // 13 bytes: 8 for the folder, the zero, and 4 for "tail". The query below returns only the 8
    // before the zero.
    headless::SetRegistryValue(kMachine, kKey, kValue, std::string("C:\\Logs\\\0tail", 13));
    RegistryKey key;
    ASSERT_TRUE(key.Open(kMachine, kKey));
    // Filled beforehand to show that a failed query clears the string instead of leaving the old
    // text.
    CString out = "old";
    EXPECT_FALSE(key.QueryString(out, "NO SUCH VALUE"));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(key.QueryString(out, "method file location"));
    EXPECT_EQ(out, "C:\\Logs\\");
    key.Close();
    EXPECT_EQ(key.m_hKey, nullptr);
}
