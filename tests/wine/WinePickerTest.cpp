// The column-name picker of the real grid, driven as a user drives it: a click on a column's
// header opens it, a click on an entry names the column, a typed name and Enter give a name
// of one's own, the first entry clears the name. The import takes the names so given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/CCurverClipboard.h"
#include "tests/scenarios/Scenario.h"
#include "tests/wine/WineDialogUser.h"

namespace vorlane::test {

namespace {

constexpr char kClearEntry[] = "(清除列名)";

}  // namespace

class WinePicker : public InteractiveScenario {};

TEST_F(WinePicker, ColumnsNamedWithTheMouseAndTheKeyboardBecomeTheCurves)
{
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> names;   // the column names after each step
    std::vector<bool> opened;         // whether each click opened the picker
    std::string shownOnReopen;        // the field of a named column's picker
    host.AnswerNextDialog([&](DialogUser& du) {
        auto* u = dynamic_cast<WineDialogUser*>(&du);
        ASSERT_NE(u, nullptr);
        const auto open = [&](int column) {
            opened.push_back(u->ClickColumnHeader(column) && u->PickerIsOpen());
        };
        open(0);
        EXPECT_TRUE(u->ClickPickerEntry("深度"));
        open(1);
        EXPECT_TRUE(u->ClickPickerEntry("GR"));
        open(2);
        u->TypeIntoPicker("  MY_CURVE ");  // blanks around the name are dropped
        open(3);
        EXPECT_TRUE(u->ClickPickerEntry("AC"));
        open(3);
        shownOnReopen = u->PickerText();
        EXPECT_TRUE(u->ClickPickerEntry(kClearEntry));
        EXPECT_FALSE(u->PickerIsOpen());
        for (int c = 0; c < 4; ++c)
            names.push_back(u->ColumnName(c));
        u->Type(IDC_START_ROW, "0");
        u->PressOK();
    });
    ASSERT_TRUE(Method(*o, "Load", {S(host.WriteFixture("picker.txt", "100 1 2 3\n150 4 5 6\n"))}));
    EXPECT_EQ(opened, std::vector<bool>(5, true));
    EXPECT_EQ(shownOnReopen, "AC");
    EXPECT_EQ(names, (std::vector<std::string>{"深度", "GR", "MY_CURVE", ""}));
    ASSERT_EQ(Get(*o, "CopyCvrNum").AsShort(), 2);
    auto gr = Copied<CCurverClipboard>(*o, 0, KitKind::Curve);
    auto mine = Copied<CCurverClipboard>(*o, 1, KitKind::Curve);
    ASSERT_TRUE(gr && mine);
    EXPECT_EQ(gr->m_strName, "GR");
    EXPECT_EQ(mine->m_strName, "MY_CURVE");
    ASSERT_EQ(mine->m_arrData.GetSize(), 2);
    EXPECT_EQ(mine->m_arrData[0].depth, 100);
    EXPECT_EQ(mine->m_arrData[1].value, 5);
}

// A file of more columns than the grid's list holds at once: the keyboard's cursor, a click on
// a header and scrolling sideways reach every column, and each names the column it shows.
TEST_F(WinePicker, EveryColumnOfAWideFileIsReachedAndNamed)
{
    constexpr int kColumns = 700;
    std::string line = "100";
    for (int c = 1; c < kColumns; ++c)
        line += " " + std::to_string(c);
    auto o = Create("Vorlane.CurveData");
    std::vector<std::string> names;
    bool pickedByKeys = false, pickedByClick = false, namesShown = false, lastShown = false, firstShownAgain = false;
    host.AnswerNextDialog([&](DialogUser& du) {
        auto* u = dynamic_cast<WineDialogUser*>(&du);
        ASSERT_NE(u, nullptr);
        EXPECT_LT(u->HeaderTexts().size(), static_cast<std::size_t>(kColumns));  // a window of them
        for (int c = 0; c < 550; ++c)
            u->PressGridKey(VK_RIGHT);
        u->PressGridKey(VK_RETURN);
        pickedByKeys = u->PickerIsOpen() && u->ClickPickerEntry("GR");
        pickedByClick = u->ClickHeaderReading("560") && u->PickerIsOpen() && u->ClickPickerEntry("AC");
        const auto shows = [&](const std::string& text) {
            const std::vector<std::string> texts = u->HeaderTexts();
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        namesShown = shows("GR") && shows("AC") && !shows("550") && !shows("560");
        for (int i = 0; i < 400 && !shows("5"); ++i)
            u->ScrollGrid(SB_PAGELEFT);
        firstShownAgain = shows("5") && !shows(std::to_string(kColumns - 1));
        for (int i = 0; i < 400 && !shows(std::to_string(kColumns - 1)); ++i)
            u->ScrollGrid(SB_PAGERIGHT);
        lastShown = shows(std::to_string(kColumns - 1)) && !shows("5");
        for (int c : {549, 550, 560, 561})
            names.push_back(u->ColumnName(c));
        u->PressCancel();
    });
    Method(*o, "Load", {S(host.WriteFixture("wide.txt", line + "\n" + line + "\n"))});
    EXPECT_TRUE(pickedByKeys);
    EXPECT_TRUE(pickedByClick);
    EXPECT_TRUE(namesShown);
    EXPECT_TRUE(lastShown);
    EXPECT_TRUE(firstShownAgain);
    EXPECT_EQ(names, (std::vector<std::string>{"", "GR", "AC", ""}));
}

}  // namespace vorlane::test
