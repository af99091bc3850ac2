// CWnd, CButton, CEdit: thin handles of a dialog or one of its controls.
//
// A handle borrows the window; the dialog that attached it detaches it when it ends. On a
// handle without a window every operation does nothing and every query gives false or 0.
#pragma once

#include "platform/CRect.h"
#include "platform/Sys.h"

namespace vorlane {

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    sys::WindowHandle GetSafeHwnd() const { return m_hWnd; }
    bool IsWindow() const { return m_hWnd && sys::WindowIsAlive(m_hWnd); }

    // The window's rectangle on the screen, its client rectangle from (0, 0).
    void GetWindowRect(CRect* rect) const;
    void GetClientRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    // A control moves in its dialog's client coordinates.
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const CRect& rect, bool repaint = true);
    void EnableWindow(bool enable = true);
    void SetFocus();

    sys::WindowHandle m_hWnd = nullptr;
};

class CButton : public CWnd {
public:
    int GetCheck() const;  // 0 clear, 1 ticked, 2 indeterminate
    void SetCheck(int state);
};

class CEdit : public CWnd {
public:
    void SetLimitText(int bytes);  // the most bytes the user can type
};

}  // namespace vorlane
