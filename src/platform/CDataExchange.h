// CDataExchange and the DDX_/DDV_ functions: members to controls and back, with validation.
//
// A dialog's DoDataExchange calls them in order. Loading (UpdateData(false)) writes the
// members into the controls. Saving (UpdateData(true)) reads the controls into the members
// and validates them; the first control refused shows the standard message, gets the focus,
// and stops the exchange there, so the members after it keep their values.
//
// A number in an edit box is shown with up to 15 significant digits ("8000", "0.125",
// "1e+20"). It is read back when the text, blanks (space, tab) around it allowed, is one
// decimal number: an optional sign, digits with an optional point, an optional exponent.
// An empty box, hexadecimal, "inf", "nan", anything left over ("12abc") and a number too
// large for a double are refused as not a number.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/CString.h"
#include "platform/CWnd.h"
#include "platform/GridView.h"
#include "platform/Sys.h"

namespace vorlane {

class CDialog;

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData: it never leaves there.
struct DataExchangeFailed {};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control about to be exchanged; the one that gets the focus if validation fails.
    sys::WindowHandle PrepareCtrl(int id);
    sys::WindowHandle PrepareEditCtrl(int id);

    // Gives the last prepared control the focus and stops the exchange.
    [[noreturn]] void Fail();

    // Binds the view to the grid control id, once per run of the dialog.
    void BindGrid(int id, GridView& view);
    // Attaches the handle to control id, once per run of the dialog.
    void AttachControl(int id, CWnd& control);

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
// The text of a drop-down combo box's edit part.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, bool& value);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// A grid control: anything with a GridView& View() (a CWnd or not) is bound to its view.
template <class Grid, class = decltype(std::declval<Grid&>().View())>
void DDX_Control(CDataExchange* pDX, int id, Grid& grid)
{
    if constexpr (std::is_base_of_v<CWnd, Grid>)
        DDX_Control(pDX, id, static_cast<CWnd&>(grid));
    pDX->BindGrid(id, grid.View());
}

// The number an edit box gives back after DDX_Text showed value in it.
double ShownAndReadBack(double value);

// Saving: refuses a value outside [min, max] (and a value that is not a number).
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double min, double max);
// Loading: limits the last edit box to count bytes. Saving: refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count);

}  // namespace vorlane
