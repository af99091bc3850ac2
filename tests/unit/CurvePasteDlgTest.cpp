// The paste dialogs' windows: the curve dialog's grid keeps its margins when the dialog is
// resized; every paste dialog shows its grid in the same pale yellow.
#include <gtest/gtest.h>

#include "automation/AutomationObject.h"
#include "dialogs/DialogIds.h"
#include "platform/GridView.h"
#include "platform/headless/Headless.h"
#include "tests/unit/TempFolder.h"

using namespace vorlane;

TEST(CurvePasteDlgTest, ResizingKeepsTheGridsMargins)
{
    headless::DialogLayout layout;
    layout.client = {0, 0, 738, 574};
    layout.controls[IDC_GRID] = {40, 114, 724, 546};
    for (int id : {IDC_START_DEPTH, IDC_END_DEPTH, IDC_START_ROW, IDC_INTERVAL, 1, 2})
        layout.controls[id] = {0, 0, 10, 10};
    headless::SetDialogLayout(IDD_CURVE_PASTE, layout);

    sys::Rect before, after;
    headless::PushDialogScript([&](headless::DialogUser& u) {
        before = u.ControlRect(IDC_GRID);
        u.Resize(900, 700);
        after = u.ControlRect(IDC_GRID);
        u.PressCancel();
    });
    const test::TempFolder folder;
    const std::string path = folder.Write("resize.txt", "DEPTH GR\n1 2\n");
    auto curve = FindClassByProgId("Vorlane.CurveData")->create();
    Invoke(*curve, *FindMember(curve->GetMemberTable(), "Load"), kInvokeMethod, {Value::String(path)});

    EXPECT_EQ(before.right, 724);
    EXPECT_EQ(after.left, 40);
    EXPECT_EQ(after.top, 114);
    EXPECT_EQ(after.right, 900 - 14);
    EXPECT_EQ(after.bottom, 700 - 28);
}

TEST(CurvePasteDlgTest, EveryPasteDialogsGridIsPaleYellow)
{
    const test::TempFolder folder;
    const std::string path = folder.Write("colour.txt", "DEPTH GR\n1 2\n");
    for (const char* progId : {"Vorlane.CurveData", "Vorlane.DiscreteData", "Vorlane.TextLayData"}) {
        std::uint32_t colour = 0;
        headless::PushDialogScript([&](headless::DialogUser& u) {
            if (GridView* grid = u.Grid(IDC_GRID))
                colour = grid->Color();
            u.PressCancel();
        });
        auto o = FindClassByProgId(progId)->create();
        Invoke(*o, *FindMember(o->GetMemberTable(), "Load"), kInvokeMethod, {Value::String(path)});
        EXPECT_EQ(colour, 0xE6FFFFu) << progId;  // as COLORREF: red FF, green FF, blue E6
    }
}
