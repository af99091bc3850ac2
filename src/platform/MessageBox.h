// AfxMessageBox: a message box by text or by string resource id.
#pragma once

#include "platform/Sys.h"

namespace vorlane {

inline int AfxMessageBox(const char* text, unsigned type = sys::kMbOk)
{
    return sys::ShowMessage(text, type);
}

inline int AfxMessageBox(unsigned stringId, unsigned type = sys::kMbOk)
{
    return sys::ShowMessage(sys::LoadResourceString(stringId), type);
}

}  // namespace vorlane
