// The dialog base with the scripted user: number formats, validation, focus, limits, Cancel,
// grid binding, exceptions out of the handlers, control rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogIds.h"
#include "platform/CDialog.h"
#include "platform/Exceptions.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

constexpr unsigned kDepthTemplate = 9001;
constexpr unsigned kNameTemplate = 9000;
constexpr int kStart = IDC_START_DEPTH, kEnd = IDC_END_DEPTH, kRow = IDC_START_ROW, kGrid = IDC_GRID, kInterval = IDC_INTERVAL;
constexpr int kName = IDC_DATA_NAME, kContinue = IDC_CONTINUE;

// The texts are compared whole, so the expected wording follows the validation limits: 0 and 8000
// here and in DepthDialog, 64 here and in NameDialog. Changing a limit means changing its message
// too.
const char kNotANumber[] = "请输入一个数字。";
const char kOutOfRange[] = "请输入一个介于 0 和 8000 之间的数字。";
const char kTooLong[] = "请输入不超过 64 个字符。";

// The least a grid view needs here: named columns.
class NamesOnlyView : public GridView {
public:
    int RowCount() const override { return 0; }
    int ColCount() const override { return 3; }
    std::string CellText(int, int) const override { return {}; }
    // Indexes the array directly, so the column must be 0 to 2, in step with ColCount.
    std::string ColumnName(int column) const override { return m_names[column]; }
    std::vector<std::string> OfferedNames() const override { return {}; }
    void SetColumnName(int column, const std::string& name) override { m_names[column] = name; }
    std::uint32_t Color() const override { return 0; }
    unsigned Revision() const override { return 0; }

    std::string m_names[3];
};

class GridWrapper : public CWnd {
public:
    // Hands out the member itself rather than a copy, so a name given while the dialog is open can
    // still be read from the wrapper after it closes.
    GridView& View() { return m_view; }
    NamesOnlyView m_view;
};

// Exchanges as a paste dialog does: end depth first, then start row, start depth, grid.
class DepthDialog : public CDialog {
public:
    DepthDialog() : CDialog(kDepthTemplate) {}
    // Runs in both directions: members to controls when the dialog opens, controls to members on
    // OK. Each range check follows the exchange of its own field, because a refusal puts the focus
    // on the control exchanged last. A refusal also ends the exchange, so the order here decides
    // which later members stay unread.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEnd, m_dEndDepth);
        DDV_MinMaxDouble(pDX, m_dEndDepth, 0, 8000);
        DDX_CBString(pDX, kRow, m_strStartRow);
        DDX_Text(pDX, kStart, m_dStartDepth);
        DDV_MinMaxDouble(pDX, m_dStartDepth, 0, 8000);
        DDX_Control(pDX, kGrid, m_grid);
        DDX_CBString(pDX, kInterval, m_strInterval);
    }

    // The tests recognise an unread end depth by this default, just as 0 marks an unread start
    // depth.
    double m_dEndDepth = 8000.0;
    CString m_strStartRow = "1";
    double m_dStartDepth = 0.0;
    GridWrapper m_grid;
    CString m_strInterval = "0.125";
};

// Exchanges as the data-name dialog does: a limited name and a check box.
class NameDialog : public CDialog {
public:
    NameDialog() : CDialog(kNameTemplate) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, kContinue, m_btnContinue);
        DDX_Control(pDX, kName, m_editName);
        DDX_Text(pDX, kName, m_strDataName);
        // Works twice: on opening it sets the edit control's limit, which stops typing at 64, and
        // on OK it refuses a longer text that got in by another way. It must directly follow the
        // exchange of the name, whose control it limits.
        DDV_MaxChars(pDX, m_strDataName, 64);
        DDX_Check(pDX, kContinue, m_bContinue);
    }

    CButton m_btnContinue;
    CEdit m_editName;
    CString m_strDataName = "NewData";
    bool m_bContinue = false;
};

class DialogLayerTest : public ::testing::Test {
protected:
    // The back end's scripts, messages and layouts are shared by the whole process, so one test's
    // leftovers would reach the next test's dialog without a reset on both sides.
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

// Keeps the order and the count, so comparing the result with a one-element list also fails on an
// extra message.
std::vector<std::string> Texts(const std::vector<headless::Message>& messages)
{
    std::vector<std::string> out;
    for (const headless::Message& m : messages)
        out.push_back(m.text);
    return out;
}

}  // namespace

TEST_F(DialogLayerTest, NumbersShowWithFifteenSignificantDigits)
{
    struct Case { double value; const char* shown; };
    // Trailing zeros are dropped and large values turn to an exponent: 123456789012345678 keeps
    // 123456789012345, and the following 6 rounds it up to 1.23456789012346e+17. The values -1.5
    // and 1e20 lie outside 0 to 8000 and still show, since the range is checked only when the
    // controls are read back.
    const Case cases[] = {
        {8000.0, "8000"}, {0.125, "0.125"}, {0.0, "0"}, {-1.5, "-1.5"},
        {1.0 / 3.0, "0.333333333333333"}, {1e20, "1e+20"}, {123456789012345678.0, "1.23456789012346e+17"},
    };
    for (const Case& c : cases) {
        DepthDialog dlg;
        dlg.m_dStartDepth = c.value;
        std::string shown, end, interval;
        // The script presses no button, so the dialog is cancelled when it returns; that is why
        // IDCANCEL is expected below.
        headless::PushDialogScript([&](headless::DialogUser& user) {
            shown = user.Text(kStart);
            end = user.Text(kEnd);
            interval = user.Text(kInterval);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.shown) << c.value;
        EXPECT_EQ(end, "8000");
        EXPECT_EQ(interval, "0.125");
    }
}

TEST_F(DialogLayerTest, NumberTextIsReadOrRefused)
{
    struct Case { const char* text; bool accepted; double value; };
    // The accepted values all lie within 0 to 8000, so the range check cannot interfere. Blanks
    // around a number are allowed, but the rest must be a number to its end: "12abc" and "1e" are
    // refused, and so is "1e999", which overflows. The "-0" row compares equal to 0, so the sign
    // of zero is not tested.
    const Case cases[] = {
        {"100", true, 100}, {" 12.5\t", true, 12.5}, {"+7", true, 7}, {"1e3", true, 1000},
        {".5", true, 0.5}, {"5.", true, 5}, {"-0", true, 0},
        {"", false, 0}, {"  ", false, 0}, {"abc", false, 0}, {"12abc", false, 0},
        {"1 2", false, 0}, {"1,5", false, 0}, {"0x10", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"1e999", false, 0}, {"1e", false, 0}, {"-", false, 0},
    };
    for (const Case& c : cases) {
        // Messages pile up across dialogs, so without this a refused case would also see those of
        // the cases before it.
        headless::ClearMessages();
        DepthDialog dlg;
        bool openAfterOk = false;
        int focus = 0;
        std::vector<std::string> messages;
        headless::PushDialogScript([&](headless::DialogUser& user) {
            user.SetText(kEnd, c.text);
            user.SetText(kStart, "50");  // after the end depth: not read when it is refused
            user.PressOK();
            // State of the open dialog has to be captured inside the script; by the time DoModal
            // returns the dialog is gone.
            openAfterOk = user.IsOpen();
            focus = user.Focus();
            messages = Texts(user.Messages());
        });
        const int result = dlg.DoModal();
        if (c.accepted) {
            EXPECT_EQ(result, IDOK) << c.text;
            EXPECT_EQ(dlg.m_dEndDepth, c.value) << c.text;
            EXPECT_EQ(dlg.m_dStartDepth, 50) << c.text;
            EXPECT_TRUE(messages.empty()) << c.text;
        } else {
            EXPECT_EQ(result, IDCANCEL) << c.text;  // stayed open; the script's end cancels
            EXPECT_TRUE(openAfterOk) << c.text;
            EXPECT_EQ(focus, kEnd) << c.text;
            EXPECT_EQ(messages, std::vector<std::string>{kNotANumber}) << c.text;
            EXPECT_EQ(dlg.m_dEndDepth, 8000) << c.text;
            EXPECT_EQ(dlg.m_dStartDepth, 0) << c.text;  // the exchange stopped at the end depth
        }
    }
}

TEST_F(DialogLayerTest, RangeIsInclusiveAndEndDepthIsValidatedFirst)
{
    struct Case { const char* end; const char* start; int result; int focus; int messages; };
    // Both limits themselves pass, while 8000.5 and -0.001 fall just outside. Focus 0 in the
    // accepted row is what the user object reports once OK has closed the dialog.
    const Case cases[] = {
        {"8000", "0", IDOK, 0, 0},
        {"8000.5", "0", IDCANCEL, kEnd, 1},
        {"8000", "-1", IDCANCEL, kStart, 1},
        {"8000.5", "-1", IDCANCEL, kEnd, 1},  // one message: the end depth's
        {"-0.001", "5", IDCANCEL, kEnd, 1},
    };
    for (const Case& c : cases) {
        headless::ClearMessages();
        DepthDialog dlg;
        int focus = 0;
        std::vector<std::string> messages;
        headless::PushDialogScript([&](headless::DialogUser& user) {
            user.SetText(kEnd, c.end);
            user.SetText(kStart, c.start);
            user.PressOK();
            focus = user.Focus();
            messages = Texts(user.Messages());
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.end << " " << c.start;
        EXPECT_EQ(focus, c.focus) << c.end << " " << c.start;
        // Stops the test on a wrong count, because the line below reads the first element.
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.messages));
        if (c.messages) {
            EXPECT_EQ(messages[0], kOutOfRange);
        }
    }
}

TEST_F(DialogLayerTest, RefusedDialogStaysOpenUntilCorrected)
{
    DepthDialog dlg;
    std::vector<bool> open;
    headless::PushDialogScript([&](headless::DialogUser& user) {
        // 9000 is past the limit, so the first OK ends at the end depth, before the start row is
        // read. The "3" typed there stays in its control and is picked up by the second OK.
        user.SetText(kEnd, "9000");
        user.SetText(kRow, "3");
        user.PressOK();
        open.push_back(user.IsOpen());
        user.SetText(kEnd, "200");
        user.PressOK();
        open.push_back(user.IsOpen());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(open, (std::vector<bool>{true, false}));
    EXPECT_EQ(dlg.m_dEndDepth, 200);
    EXPECT_EQ(dlg.m_strStartRow, "3");
    // One message for two presses of OK: the corrected one adds none.
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].type, sys::kMbOk | sys::kMbIconExclamation);
}

TEST_F(DialogLayerTest, NameIsLimitedToSixtyFourBytes)
{
    const std::string name64(64, 'N');
    const std::string name65(65, 'N');
    // Has only 33 characters, so its refusal shows that the limit counts bytes: 32 * 2 + 1 = 65.
    std::string wide;  // 32 double-byte characters and one more byte: 65 bytes
    for (int i = 0; i < 32; ++i)
        wide += "深";
    wide += "x";
    struct Case { bool typed; std::string text; int result; std::string stored; };
    // The same 65 bytes end differently by route: typed, they are cut to 64 and accepted; set
    // directly, they bypass the control's limit and are refused on OK. An empty name passes, as
    // there is no lower limit. The stored text is not compared in the refused rows.
    const Case cases[] = {
        {false, name64, IDOK, name64},
        {false, "", IDOK, ""},
        {true, name65, IDOK, name64},  // typing stops at the limit
        {false, name65, IDCANCEL, ""},  // set past the limit: refused
        {false, wide, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        headless::ClearMessages();
        NameDialog dlg;
        int limit = 0, focus = 0;
        std::string initial;
        std::vector<std::string> messages;
        headless::PushDialogScript([&](headless::DialogUser& user) {
            limit = user.TextLimit(kName);
            initial = user.Text(kName);
            if (c.typed)
                user.Type(kName, c.text);
            else
                user.SetText(kName, c.text);
            user.PressOK();
            focus = user.Focus();
            messages = Texts(user.Messages());
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.text.size();
        EXPECT_EQ(limit, 64);
        EXPECT_EQ(initial, "NewData");
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.m_strDataName.str(), c.stored);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kTooLong});
            EXPECT_EQ(focus, kName);
        }
    }
}

TEST_F(DialogLayerTest, CheckBoxAndControlHandles)
{
    NameDialog dlg;
    dlg.m_bContinue = true;
    int shown = -1;
    bool attached = false;
    headless::PushDialogScript([&](headless::DialogUser& user) {
        shown = user.Check(kContinue);
        // Checked inside the script because the button has a window only while the dialog is open.
        attached = dlg.m_btnContinue.IsWindow() && dlg.m_btnContinue.GetCheck() == 1;
        user.SetCheck(kContinue, 0);
        user.PressOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(attached);
    EXPECT_FALSE(dlg.m_bContinue);
    EXPECT_EQ(dlg.m_btnContinue.m_hWnd, nullptr);  // detached with the dialog
}

TEST_F(DialogLayerTest, CancelKeepsMembersAndUnscriptedDialogsAreCancelled)
{
    DepthDialog dlg;
    // Had the late OK still counted, the result would be IDOK and the end depth 100.
    headless::PushDialogScript([](headless::DialogUser& user) {
        user.SetText(kEnd, "100");
        user.PressCancel();
        user.PressOK();  // the dialog has ended: nothing happens
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_dEndDepth, 8000);

    NameDialog unscripted;
    // With no script queued, DoModal returns IDCANCEL instead of waiting for a user. The same
    // object is then shown a second time, and both showings appear in the list below.
    EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
    headless::PushDialogScript([](headless::DialogUser&) {});  // returns with the dialog open
    EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
    EXPECT_EQ(headless::ShownDialogs(), (std::vector<unsigned>{kDepthTemplate, kNameTemplate, kNameTemplate}));
    EXPECT_EQ(headless::PendingDialogScripts(), 0u);
}

TEST_F(DialogLayerTest, GridControlIsBoundToItsView)
{
    DepthDialog dlg;
    GridView* bound = nullptr;
    headless::PushDialogScript([&](headless::DialogUser& user) {
        // The address stays valid after the dialog closes, since the view belongs to dlg, which
        // outlives DoModal.
        bound = user.Grid(kGrid);
        user.NameColumn(kGrid, 1, "GR");
        user.PressOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(bound, &dlg.m_grid.m_view);
    EXPECT_EQ(dlg.m_grid.m_view.ColumnName(1), "GR");
}

namespace {

class ThrowingDialog : public CDialog {
public:
    explicit ThrowingDialog(bool inInit) : CDialog(kNameTemplate), m_inInit(inInit) {}
    bool OnInitDialog() override
    {
        // The base call comes first, so the exception leaves a dialog that is already set up and
        // has to be taken down again.
        CDialog::OnInitDialog();
        if (m_inInit)
            throw CFileException(CFileException::fileNotFound, 2, "dict.txt");
        return true;
    }
    // Does not call the base handler, so nothing here closes the dialog; that it ends is due to
    // the exception alone.
    void OnOK() override { throw CMemoryException(); }
    bool m_inInit;
};

}  // namespace

TEST_F(DialogLayerTest, ExceptionInHandlerEndsDialogAndLeavesDoModal)
{
    {
        ThrowingDialog dlg(true);
        bool scriptRan = false;
        headless::PushDialogScript([&](headless::DialogUser&) { scriptRan = true; });
        EXPECT_THROW(dlg.DoModal(), CFileException);
        // The exception comes during initialisation, before the user gets a turn.
        EXPECT_FALSE(scriptRan);
    }
    {
        ThrowingDialog dlg(false);
        // Starts as true so that the check fails if the script does not get past PressOK. The
        // exception thus must not come out of PressOK: the script goes on, finds the dialog
        // closed, and DoModal throws afterwards.
        bool openAfterOk = true;
        headless::PushDialogScript([&](headless::DialogUser& user) {
            user.PressOK();
            openAfterOk = user.IsOpen();
        });
        EXPECT_THROW(dlg.DoModal(), CMemoryException);
        EXPECT_FALSE(openAfterOk);
    }
}

namespace {

// Keeps the grid's right and bottom margins when the dialog is resized.
class ResizingDialog : public CDialog {
public:
    ResizingDialog() : CDialog(kDepthTemplate) {}
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect client, grid;
        GetClientRect(&client);
        // GetWindowRect gives screen coordinates; they are converted before the margins are taken
        // against the client area. With the layout of the test below, 600 - 570 and 500 - 470 give
        // margins of 30 each.
        GetDlgItem(kGrid)->GetWindowRect(&grid);
        ScreenToClient(&grid);
        m_right = client.right - grid.right;
        m_bottom = client.bottom - grid.bottom;
        return true;
    }
    void OnSize(unsigned type, int cx, int cy) override
    {
        CDialog::OnSize(type, cx, cy);
        CWnd* grid = GetDlgItem(kGrid);
        // A size message can arrive before OnInitDialog has measured the margins; the -1 in
        // m_right marks that state, and moving the grid then would use meaningless margins.
        if (!grid || !grid->IsWindow() || m_right < 0)
            return;
        CRect r;
        grid->GetWindowRect(&r);
        ScreenToClient(&r);
        // MoveWindow takes a width and a height, not a right and bottom edge. At 800 by 600 the
        // width is 800 - 30 - 30 = 740 and the height 600 - 30 - 90 = 480, which puts the edges at
        // 770 and 570.
        grid->MoveWindow(r.left, r.top, cx - m_right - r.left, cy - m_bottom - r.top);
    }
    int m_right = -1;
    int m_bottom = -1;
};

}  // namespace

TEST_F(DialogLayerTest, ControlRectanglesFollowTheLayout)
{
    // Set before DoModal, since the margins are measured while the dialog is being initialised.
    headless::SetDialogLayout(kDepthTemplate, {{0, 0, 600, 500}, {{kGrid, {30, 90, 570, 470}}}});
    ResizingDialog dlg;
    sys::Rect moved;
    bool unknownMissing = false;
    headless::PushDialogScript([&](headless::DialogUser& user) {
        unknownMissing = dlg.GetDlgItem(4711) == nullptr;
        user.Resize(800, 600);
        moved = user.ControlRect(kGrid);
    });
    dlg.DoModal();
    // The margins are members of the dialog object, so they can be read after its window is gone.
    EXPECT_EQ(dlg.m_right, 30);
    EXPECT_EQ(dlg.m_bottom, 30);
    EXPECT_TRUE(unknownMissing);
    EXPECT_EQ(moved.left, 30);
    EXPECT_EQ(moved.top, 90);
    EXPECT_EQ(moved.right, 770);
    EXPECT_EQ(moved.bottom, 570);
}
