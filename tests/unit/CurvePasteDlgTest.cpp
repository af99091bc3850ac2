// The paste dialogs' windows: the curve dialog's grid keeps its margins when the dialog is
// resized; every paste dialog shows its grid in the same pale yellow.
#include <gtest/gtest.h>

#include <fstream>

#include "automation/AutomationObject.h"
#include "platform/GridView.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

// Plays the user of the paste dialogs from a script that runs while Load has the dialog open, then
// checks what the script noted. One test gives the dialog a layout and resizes it, and the other
// reads the grid's colour in each of the three paste dialogs. Scripts and layout have to be set
// before Load, and each script cancels to end the dialog.
TEST(CurvePasteDlgTest, ResizingKeepsTheGridsMargins)
{
    headless::DialogLayout layout;
    layout.client = {0, 0, 738, 574};
    layout.controls[8006] = {40, 114, 724, 546};
    for (int id : {8007, 8008, 8009, 8010, 1, 2})
        layout.controls[id] = {0, 0, 10, 10};
    headless::SetDialogLayout(8001, layout);

    sys::Rect before, after;
    headless::PushDialogScript([&](headless::DialogUser& u) {
        before = u.ControlRect(8006);
        u.Resize(900, 700);
        after = u.ControlRect(8006);
        u.PressCancel();
    });
    const std::string path = ::testing::TempDir() + "resize.txt";
    std::ofstream(path) << "DEPTH GR\n1 2\n";
    auto curve = FindClassByProgId("Vorlane.CurveData")->create();
    Invoke(*curve, *FindMember(curve->GetMemberTable(), "Load"), kInvokeMethod, {Value::String(path)});

    EXPECT_EQ(before.right, 724);
    EXPECT_EQ(after.left, 40);
    EXPECT_EQ(after.top, 114);
    // The margins come from the layout: 738 - 724 = 14 on the right and 574 - 546 = 28 below, so
    // the grid grows to 886 by 672 while its top left corner stays.
    EXPECT_EQ(after.right, 900 - 14);
    EXPECT_EQ(after.bottom, 700 - 28);
}

TEST(CurvePasteDlgTest, EveryPasteDialogsGridIsPaleYellow)
{
    const std::string path = ::testing::TempDir() + "colour.txt";
    std::ofstream(path) << "DEPTH GR\n1 2\n";
    for (const char* progId : {"Vorlane.CurveData", "Vorlane.DiscreteData", "Vorlane.TextLayData"}) {
        // Starts at 0 so that a dialog without the grid fails the comparison.
        std::uint32_t colour = 0;
        headless::PushDialogScript([&](headless::DialogUser& u) {
            if (GridView* grid = u.Grid(8006))
                colour = grid->Color();
            u.PressCancel();
        });
        auto o = FindClassByProgId(progId)->create();
        Invoke(*o, *FindMember(o->GetMemberTable(), "Load"), kInvokeMethod, {Value::String(path)});
        EXPECT_EQ(colour, 0xE6FFFFu) << progId;  // as COLORREF: red FF, green FF, blue E6
    }
}
