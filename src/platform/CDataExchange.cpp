// The exchange and validation functions, their number format and their standard messages.
#include "platform/CDataExchange.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/CDialog.h"

namespace vorlane {

namespace {

// Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
// gives. Each DDX_ function first prepares its control, recording the id that Fail focuses and
// DDV_MaxChars limits, so a DDV_ call belongs right after the DDX_ call for the same value. A
// refused value shows a message and then throws DataExchangeFailed, which skips the exchange calls
// after it.
constexpr unsigned kValidationBox = sys::kMbOk | sys::kMbIconExclamation;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipDigits(const char* p, const char* last)
{
    while (p != last && IsDigit(*p))
        ++p;
    return p;
}

// The end of the decimal number at [first, last) (sign, digits, point, exponent), or first
// when there is none.
const char* ScanDecimal(const char* first, const char* last)
{
    const char* p = first;
    if (p != last && (*p == '+' || *p == '-'))
        ++p;
    const char* intEnd = SkipDigits(p, last);
    bool digits = intEnd != p;
    p = intEnd;
    if (p != last && *p == '.') {
        const char* fracEnd = SkipDigits(p + 1, last);
        // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
        digits = digits || fracEnd != p + 1;
        p = fracEnd;
    }
    if (!digits)
        return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        const char* expEnd = SkipDigits(q, last);
        // An exponent mark without digits is left out of the number: for "1e+" the end stays after
        // the 1, and ParseDouble then refuses the leftover.
        if (expEnd != q)
            p = expEnd;
    }
    return p;
}

// The text as one decimal number with blanks around it; false for anything else.
bool ParseDouble(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && IsBlank(*first))
        ++first;
    while (last != first && IsBlank(last[-1]))
        --last;
    const char* end = ScanDecimal(first, last);
    if (end == first || end != last)
        return false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and applied to the
    // magnitude afterwards. ScanDecimal has already ruled out a second sign, "inf" and "nan".
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double magnitude = 0;
    const std::from_chars_result r = std::from_chars(first, last, magnitude);
    if (r.ec != std::errc() || r.ptr != last)
        return false;  // too large (or so small that from_chars refuses it)
    value = negative ? -magnitude : magnitude;
    return true;
}

// Up to 15 significant digits, shortest form: 8000, 0.125, 1e+20.
std::string FormatDouble(double value)
{
    // The longest results at 15 digits, such as -1.23456789012345e-308, take 22 characters, so the
    // conversion cannot run out of room.
    char buffer[40];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

void Refuse(CDataExchange* pDX, const std::string& message)
{
    sys::ShowMessage(message.c_str(), kValidationBox);
    pDX->Fail();
}

}  // namespace

double ShownAndReadBack(double value)
{
    // Starts as value so that a shown text ParseDouble refuses, such as "inf", gives the value
    // back unchanged. Otherwise digits past the 15th are lost: 0.30000000000000004 returns as 0.3.
    double read = value;
    ParseDouble(FormatDouble(value), read);
    return read;
}

sys::WindowHandle CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = false;
    return sys::DialogItem(m_pDlgWnd->GetSafeHwnd(), id);
}

sys::WindowHandle CDataExchange::PrepareEditCtrl(int id)
{
    sys::WindowHandle control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // An id of 0 means no control was prepared yet; the exchange is still stopped, only without
    // moving the focus.
    if (m_idLastControl != 0) {
        if (sys::WindowHandle control = sys::DialogItem(m_pDlgWnd->GetSafeHwnd(), m_idLastControl))
            sys::ControlFocus(control);
    }
    throw DataExchangeFailed();
}

void CDataExchange::BindGrid(int id, GridView& view)
{
    // insert reports whether the id is new, so repeated exchanges bind a grid once while the id
    // stays in m_boundGrids.
    if (m_pDlgWnd->m_boundGrids.insert(id).second)
        sys::BindGridControl(m_pDlgWnd->GetSafeHwnd(), id, &view);
}

void CDataExchange::AttachControl(int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    control.m_hWnd = sys::DialogItem(m_pDlgWnd->GetSafeHwnd(), id);
    // Only a control that was found is recorded; otherwise the handle stays null and the next
    // exchange tries again.
    if (control.m_hWnd)
        m_pDlgWnd->m_attached.push_back(&control);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    sys::WindowHandle control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = CString(sys::ControlText(control));
    else
        sys::ControlSetText(control, value);
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    sys::WindowHandle control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        sys::ControlSetText(control, FormatDouble(value).c_str());
        return;
    }
    // Reads into a local so that a refused text leaves the member as it was; Refuse does not
    // return, because Fail throws.
    double read = 0;
    if (!ParseDouble(sys::ControlText(control), read))
        Refuse(pDX, "请输入一个数字。");
    value = read;
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    sys::WindowHandle control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = CString(sys::ControlText(control));
    else
        sys::ControlSetText(control, value);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    sys::WindowHandle control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = sys::ControlCheck(control);
    else
        sys::ControlSetCheck(control, value);
}

void DDX_Check(CDataExchange* pDX, int id, bool& value)
{
    // Goes through the int overload; on saving, any nonzero check state becomes true.
    int state = value ? 1 : 0;
    DDX_Check(pDX, id, state);
    value = state != 0;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // Called for the id it records, so that a later Fail focuses this control; the handle is
    // looked up again by AttachControl.
    pDX->PrepareCtrl(id);
    pDX->AttachControl(id, control);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double min, double max)
{
    // Asks whether the value is inside the range rather than outside it: both comparisons are
    // false for a NaN, which is therefore refused.
    if (!pDX->m_bSaveAndValidate || (value >= min && value <= max))
        return;
    Refuse(pDX, "请输入一个介于 " + FormatDouble(min) + " 和 " + FormatDouble(max) + " 之间的数字。");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count)
{
    if (!pDX->m_bSaveAndValidate) {
        // Applies only after PrepareEditCtrl. DDX_CBString uses PrepareCtrl, so a combo box gets
        // no typing limit and its length is checked only on saving.
        if (pDX->m_bEditLastControl)
            sys::ControlLimitText(sys::DialogItem(pDX->m_pDlgWnd->GetSafeHwnd(), pDX->m_idLastControl), count);
        return;
    }
    // A text of exactly count passes.
    if (value.GetLength() <= count)
        return;
    Refuse(pDX, "请输入不超过 " + std::to_string(count) + " 个字符。");
}

}  // namespace vorlane
