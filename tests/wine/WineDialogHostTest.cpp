// The Wine test host's own parts: the guard against a dialog that will not close, and what
// its dialog user reads from the real grid.
#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// Handles every command and never ends itself: neither Cancel nor OK closes it.
INT_PTR CALLBACK StubbornDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

// An in-memory template without controls and with the caption of the data-name dialog.
std::vector<WORD> StubbornTemplate()
{
    const wchar_t caption[] = L"\u8f93\u5165\u53c2\u6570";  // 输入参数
    DLGTEMPLATE header{};
    header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    header.cx = 120;
    header.cy = 60;
    std::vector<WORD> words(sizeof header / sizeof(WORD) + 2 + sizeof caption / sizeof(WORD), 0);
    std::memcpy(words.data(), &header, sizeof header);  // then no menu, the default class
    std::memcpy(words.data() + sizeof header / sizeof(WORD) + 2, caption, sizeof caption);
    return words;
}

}  // namespace

TEST(WineDialogHost, ADialogThatStaysOpenFailsTheTestAndIsEnded)
{
    Host& host = TheHost();
    host.TakeShownDialogs();
    const std::vector<WORD> dialog = StubbornTemplate();
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(
        result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                         reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr,
                                         StubbornDialogProc, 0),
        "stayed open");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(host.TakeShownDialogs(), std::vector<unsigned>{IDD_DATA_NAME});
}

class WineGridReading : public InteractiveScenario {};

// Cells come whole, however long, in the ANSI code page; a cell the row does not have, or a
// row past the last, is empty.
TEST_F(WineGridReading, CellsAndOfferedNamesComeWhole)
{
    const std::string longCell(300, 'x');
    auto o = Create("Vorlane.TextLayData");
    std::vector<std::string> cells;
    std::vector<std::string> offered;
    host.AnswerNextDialog([&](DialogUser& u) {
        cells = {u.CellText(2, 1), u.CellText(3, 2), u.CellText(3, 1), u.CellText(0, 3), u.CellText(-1, 0)};
        offered = u.OfferedNames();
        u.PressCancel();
    });
    EXPECT_FALSE(Method(*o, "Load", {S(host.WriteFixture("cells.txt", "top bottom zone\n10 12 砂岩 " + longCell + "\n12 14\n"))}));
    EXPECT_EQ(cells, (std::vector<std::string>{"砂岩", "", longCell, "", ""}));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "顶深");
}

}  // namespace vorlane::test
