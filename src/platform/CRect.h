// CRect: a window rectangle in pixels, as the dialogs measure and move their controls.
#pragma once

#include "platform/Sys.h"

namespace vorlane {

struct CRect : sys::Rect {
    CRect() = default;
    CRect(int l, int t, int r, int b) : sys::Rect{l, t, r, b} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

}  // namespace vorlane
