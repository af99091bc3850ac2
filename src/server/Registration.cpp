// The registry entries of the server's classes, written and removed from one table.
#include "server/Registration.h"

#include <olectl.h>

#include <string>
#include <vector>

#include "automation/AutomationObject.h"
#include "platform/win32/AnsiText.h"
#include "platform/win32/UniqueHandle.h"
#include "server/ServerClasses.h"

namespace vorlane::server {

namespace {

// One value under HKEY_CLASSES_ROOT; an empty name is the key's default value.
struct Entry {
    std::wstring key;
    std::wstring name;
    std::wstring data;
};

std::wstring ClsidText(REFCLSID clsid)
{
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    return text;
}

// The full path of this file, as the system loads it.
bool ModulePath(HMODULE module, std::wstring* path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return false;
        if (n < buffer.size()) {
            path->assign(buffer.data(), n);
            return true;
        }
        if (buffer.size() >= 32768)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

// What one class writes, in writing order: every key before the keys below it.
void AddClassEntries(const ServerClass& cls, const std::wstring& path, std::vector<Entry>* out)
{
    const ClassInfo* info = FindClassByProgId(cls.progId);
    const std::wstring progId = win32::ToWide(cls.progId);
    const std::wstring className = win32::ToWide(info ? info->className : cls.progId);
    const std::wstring clsidKey = L"CLSID\\" + ClsidText(cls.clsid);
    out->push_back({progId, L"", className});
    out->push_back({progId + L"\\CLSID", L"", ClsidText(cls.clsid)});
    out->push_back({clsidKey, L"", className});
    out->push_back({clsidKey + L"\\ProgID", L"", progId});
    out->push_back({clsidKey + L"\\InprocServer32", L"", path});
    out->push_back({clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"});
}

std::vector<Entry> AllEntries(const std::wstring& path)
{
    std::vector<Entry> entries;
    for (const ServerClass& cls : kServerClasses)
        AddClassEntries(cls, path, &entries);
    return entries;
}

bool WriteEntry(const Entry& e)
{
    win32::UniqueKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, e.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Put(), nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((e.data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), e.name.empty() ? nullptr : e.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(e.data.c_str()), bytes) == ERROR_SUCCESS;
}

bool KeyIsEmpty(HKEY key)
{
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subkeys == 0 && values == 0;
}

// Removes the value, then the key once nothing is left in it. Absent is removed.
bool RemoveEntry(const Entry& e)
{
    win32::UniqueKey key;
    LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, e.key.c_str(), 0,
                                   KEY_QUERY_VALUE | KEY_SET_VALUE, key.Put());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    status = RegDeleteValueW(key.Get(), e.name.empty() ? nullptr : e.name.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return false;
    if (!KeyIsEmpty(key.Get()))
        return true;
    key.Reset();
    status = RegDeleteKeyW(HKEY_CLASSES_ROOT, e.key.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool RemoveEntries(const std::vector<Entry>& entries, std::size_t count)
{
    bool ok = true;
    for (std::size_t i = count; i-- > 0;)
        ok = RemoveEntry(entries[i]) && ok;
    return ok;
}

}  // namespace

HRESULT RegisterServer(HMODULE module)
{
    std::wstring path;
    if (!ModulePath(module, &path))
        return SELFREG_E_CLASS;
    const std::vector<Entry> entries = AllEntries(path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!WriteEntry(entries[i])) {
            RemoveEntries(entries, i + 1);  // the failed one too: its key may be new
            return SELFREG_E_CLASS;
        }
    }
    return S_OK;
}

HRESULT UnregisterServer()
{
    const std::vector<Entry> entries = AllEntries(std::wstring());
    return RemoveEntries(entries, entries.size()) ? S_OK : SELFREG_E_CLASS;
}

}  // namespace vorlane::server
