// Text-layer headers: which names are top and bottom words, and which line is the header.
#include <gtest/gtest.h>

#include <string>

#include "automation/HeaderScan.h"

using namespace vorlane;

namespace {

DepthWord Named(const std::string& name)
{
    return NamedDepth(name.data(), name.size());
}

}  // namespace

TEST(TextLayerHeaderTest, EachWordNamesItsColumnEqualOrFollowedByNoLetter)
{
    const DepthWord top = DepthWord::Top, bottom = DepthWord::Bottom;
    struct Word { const char* word; DepthWord names; bool shortWord; };
    const Word words[] = {
        {"顶深", top, false}, {"顶界深度", top, false}, {"顶界", top, false}, {"起始深度", top, false},
        {"Top", top, false}, {"Top Depth", top, false}, {"TopDepth", top, false}, {"Top_MD", top, false},
        {"From", top, true}, {"Depth From", top, false}, {"TOPT", top, false},
        {"底深", bottom, false}, {"底界深度", bottom, false}, {"底界", bottom, false}, {"终止深度", bottom, false},
        {"Bottom", bottom, false}, {"Bottom Depth", bottom, false}, {"Base", bottom, false}, {"Bot", bottom, true},
        {"Btm", bottom, false}, {"Base_MD", bottom, false}, {"To", bottom, true}, {"Depth To", bottom, false},
        {"TOPB", bottom, false},
        // words real tables use besides
        {"TopMD", top, false}, {"Start Depth", top, false}, {"顶部深度", top, false}, {"开始深度", top, false},
        {"BaseMD", bottom, false}, {"BottomDepth", bottom, false}, {"End Depth", bottom, false},
        {"底部深度", bottom, false}, {"结束深度", bottom, false},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(w.word);
        std::string lower = w.word;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        EXPECT_EQ(Named(w.word), w.names);
        EXPECT_EQ(Named(lower), w.names);
        EXPECT_EQ(Named(std::string(w.word) + " (m)"), w.shortWord ? DepthWord::None : w.names);
        EXPECT_EQ(Named(std::string(w.word) + "_1"), w.shortWord ? DepthWord::None : w.names);
    }
    // a letter going on makes another word
    for (const char* other : {"Topography", "Bottle", "Basement", "Tops", "Total", "顶深度", "Formation", ""})
        EXPECT_EQ(Named(other), DepthWord::None) << other;
}

TEST(TextLayerHeaderTest, TheHeaderIsTheFirstLineThatNamesATopAmongTheFirstHundred)
{
    const auto header = [](const std::string& text) { return ScanTextLayerHeader(text.data(), text.size()); };
    std::string notes;
    for (int i = 0; i < 99; ++i)
        notes += "Top of the report\n\n";  // it names a top, but no data follows it
    TextLayerHeader h = header(notes + "Formation Top\nA 100\n");
    EXPECT_EQ(h.nDataRow, 100);
    h = header("Formation,Top\n");  // a header without data still names its columns
    EXPECT_EQ(h.nDataRow, 1);
    EXPECT_EQ(h.columns.size(), 2u);
    notes.clear();
    for (int i = 0; i < 99; ++i)
        notes += "report\n\n";
    h = header(notes + "Formation,Top\nA,100\n");
    EXPECT_EQ(h.nDataRow, 100);
    ASSERT_EQ(h.columns.size(), 2u);
    EXPECT_EQ(h.columns[0].nColumn, 1);
    EXPECT_EQ(h.columns[1].strName, "Formation");
    EXPECT_EQ(header("report\n" + notes + "Formation,Top\nA,100\n").nDataRow, -1);
    // a plain depth is the top only where no top word stands
    h = header("MD,Top,Name\n1,2,x\n");
    EXPECT_EQ(h.columns[0].nColumn, 1);
}
