// CWnd and its control handles over the seam's window functions.
#include "platform/CWnd.h"

namespace vorlane {

// Passes each operation to a sys function together with m_hWnd. When a rectangle query fails, the
// caller's rectangle is replaced by CRect(), so no earlier content is left in it.
void CWnd::GetWindowRect(CRect* rect) const
{
    if (!sys::WindowRect(m_hWnd, rect))
        *rect = CRect();
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (!sys::WindowClientRect(m_hWnd, rect))
        *rect = CRect();
}

void CWnd::ScreenToClient(CRect* rect) const
{
    sys::WindowScreenToClient(m_hWnd, rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    // Turns a size into edges: position (10, 20) with size 100 by 30 becomes the rectangle 10, 20,
    // 110, 50.
    MoveWindow(CRect(x, y, x + width, y + height), repaint);
}

void CWnd::MoveWindow(const CRect& rect, bool repaint)
{
    sys::WindowMove(m_hWnd, rect, repaint);
}

void CWnd::EnableWindow(bool enable)
{
    sys::WindowEnable(m_hWnd, enable);
}

void CWnd::SetFocus()
{
    sys::ControlFocus(m_hWnd);
}

int CButton::GetCheck() const
{
    return sys::ControlCheck(m_hWnd);
}

void CButton::SetCheck(int state)
{
    sys::ControlSetCheck(m_hWnd, state);
}

void CEdit::SetLimitText(int bytes)
{
    sys::ControlLimitText(m_hWnd, bytes);
}

}  // namespace vorlane
