// The seam's handle types to the system's own and back; the only casts between them.
#pragma once

#include <windows.h>

#include "platform/Sys.h"

namespace vorlane::win32 {

inline HANDLE SystemFile(sys::FileHandle h) { return reinterpret_cast<HANDLE>(h); }
inline sys::FileHandle SeamFile(HANDLE h) { return reinterpret_cast<sys::FileHandle>(h); }

inline HGLOBAL SystemBlock(sys::MemHandle h) { return reinterpret_cast<HGLOBAL>(h); }
inline sys::MemHandle SeamBlock(HGLOBAL h) { return reinterpret_cast<sys::MemHandle>(h); }

inline HWND SystemWindow(sys::WindowHandle h) { return reinterpret_cast<HWND>(h); }
inline sys::WindowHandle SeamWindow(HWND h) { return reinterpret_cast<sys::WindowHandle>(h); }

inline HKEY SystemKey(sys::KeyHandle h) { return reinterpret_cast<HKEY>(h); }
inline sys::KeyHandle SeamKey(HKEY h) { return reinterpret_cast<sys::KeyHandle>(h); }

}  // namespace vorlane::win32
