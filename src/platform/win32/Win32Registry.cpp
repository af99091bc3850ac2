// The registry, read only: keys opened with KEY_READ, values read as bytes, a string value's
// text read as the system holds it (UTF-16) and given in UTF-8.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Sys.h"
#include "platform/win32/AnsiText.h"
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

namespace {

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The value's bytes as they are stored; a string value's converted to UTF-8. False when it
// is missing or cannot be read.
bool ReadValue(HKEY key, const std::wstring& name, std::string* out)
{
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> raw(bytes + sizeof(wchar_t));  // room for a zero the value may lack
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, raw.data(), &bytes) != ERROR_SUCCESS)
        return false;
    if (!IsText(type)) {
        out->assign(reinterpret_cast<const char*>(raw.data()), bytes);
        return true;
    }
    std::wstring text(reinterpret_cast<const wchar_t*>(raw.data()), bytes / sizeof(wchar_t));
    if (text.empty() || text.back() != L'\0')
        text += L'\0';
    *out = win32::ToUtf8(text.data(), text.size());
    return true;
}

}  // namespace

bool RegistryQueryValue(KeyHandle key, const char* valueName, void* data, std::uint32_t* size)
{
    if (!key)
        return false;
    std::string value;
    if (!ReadValue(win32::SystemKey(key), win32::ToWide(valueName ? valueName : ""), &value))
        return false;
    const bool fits = !data || value.size() <= *size;
    if (data && fits)
        std::memcpy(data, value.data(), value.size());
    *size = static_cast<std::uint32_t>(value.size());
    return fits;
}

void RegistryClose(KeyHandle key)
{
    win32::UniqueKey closing(win32::SystemKey(key));
}

}  // namespace vorlane::sys
