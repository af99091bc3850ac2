// The registry, read only: keys opened with KEY_READ, values read as bytes.
#include <windows.h>

#include "platform/Sys.h"
#include "platform/win32/SeamHandles.h"
#include "platform/win32/UniqueHandle.h"

namespace vorlane::sys {

namespace {

// Opens a key below one of two roots for reading, hands it out as the seam's handle, and reads
// values through that handle until RegistryClose ends it.
HKEY RootKey(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

}  // namespace

bool RegistryOpenRead(RegistryRoot root, const char* subKey, KeyHandle* key)
{
    *key = nullptr;
    win32::UniqueKey opened;
    if (RegOpenKeyExA(RootKey(root), subKey, 0, KEY_READ, opened.Put()) != ERROR_SUCCESS)
        return false;
    *key = win32::SeamKey(opened.Release());
    return true;
}

bool RegistryQueryValue(KeyHandle key, const char* valueName, void* data, std::uint32_t* size)
{
    if (!key)
        return false;
    // With null data the incoming *size is ignored and the call only asks for the value's length.
    // A buffer that is too small gives false but still reports the length: 4 bytes offered for a
    // 10-byte value leave *size at 10.
    DWORD bytes = data ? static_cast<DWORD>(*size) : 0;
    const LONG status = RegQueryValueExA(win32::SystemKey(key), valueName, nullptr, nullptr,
                                         static_cast<BYTE*>(data), &bytes);
    *size = static_cast<std::uint32_t>(bytes);
    return status == ERROR_SUCCESS;
}

void RegistryClose(KeyHandle key)
{
    win32::UniqueKey closing(win32::SystemKey(key));
}

}  // namespace vorlane::sys
