// The registry entries of the server's classes, written and removed from one table.
#include "server/Registration.h"

#include <olectl.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/AnsiText.h"
#include "platform/win32/UniqueHandle.h"
#include "server/PairedClasses.h"

namespace vorlane::server {

namespace {

// One value below the scope's classes key; an empty name is the key's default value.
struct Entry {
    std::wstring key;
    std::wstring name;
    std::wstring data;
};

// The key below which a scope's classes lie; entries' keys are relative to it.
struct ClassesRoot {
    HKEY hive;
    std::wstring prefix;  // ends with a backslash

    std::wstring Path(const std::wstring& key) const { return prefix + key; }
};

ClassesRoot RootOf(RegistrationScope scope)
{
    return {scope == RegistrationScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, L"Software\\Classes\\"};
}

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
    const std::wstring progId = win32::ToWide(cls.progId);
    const std::wstring className = win32::ToWide(AutomationClassOf(cls).className);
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

// What an entry's value and key were before registration wrote it, to put back on failure.
struct Previous {
    bool keyCreated = false;  // the key did not exist: registration made it
    bool hadValue = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

const wchar_t* ValueName(const Entry& e)
{
    return e.name.empty() ? nullptr : e.name.c_str();
}

// The value as it is now; false when it cannot be read (it is then not overwritten).
bool ReadPrevious(HKEY key, const Entry& e, Previous* previous)
{
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, ValueName(e), nullptr, &previous->type, nullptr, &bytes);
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    previous->data.resize(bytes);
    status = RegQueryValueExW(key, ValueName(e), nullptr, &previous->type,
                              previous->data.empty() ? nullptr : previous->data.data(), &bytes);
    if (status != ERROR_SUCCESS)
        return false;
    previous->data.resize(bytes);
    previous->hadValue = true;
    return true;
}

// Writes the entry, noting first what it replaces. On failure *previous still says whether
// the key was made, so the undo can remove it.
bool WriteEntry(const ClassesRoot& root, const Entry& e, Previous* previous)
{
    win32::UniqueKey key;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root.hive, root.Path(e.key).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, key.Put(), &disposition) != ERROR_SUCCESS)
        return false;
    previous->keyCreated = disposition == REG_CREATED_NEW_KEY;
    if (!ReadPrevious(key.Get(), e, previous))
        return false;
    const DWORD bytes = static_cast<DWORD>((e.data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), ValueName(e), 0, REG_SZ,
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

// Deletes the key once nothing is left in it.
bool RemoveKeyIfEmpty(const ClassesRoot& root, const std::wstring& relative)
{
    const std::wstring path = root.Path(relative);
    win32::UniqueKey key;
    LSTATUS status = RegOpenKeyExW(root.hive, path.c_str(), 0, KEY_QUERY_VALUE, key.Put());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    if (!KeyIsEmpty(key.Get()))
        return true;
    key.Reset();
    status = RegDeleteKeyW(root.hive, path.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// Removes the value, then the key once nothing is left in it. Absent is removed.
bool RemoveEntry(const ClassesRoot& root, const Entry& e)
{
    win32::UniqueKey key;
    LSTATUS status = RegOpenKeyExW(root.hive, root.Path(e.key).c_str(), 0,
                                   KEY_QUERY_VALUE | KEY_SET_VALUE, key.Put());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    status = RegDeleteValueW(key.Get(), ValueName(e));
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return false;
    key.Reset();
    return RemoveKeyIfEmpty(root, e.key);
}

// Puts back what one entry replaced: the old value, or none; a key registration made goes
// again once it is empty.
void RestoreEntry(const ClassesRoot& root, const Entry& e, const Previous& previous)
{
    win32::UniqueKey key;
    if (RegOpenKeyExW(root.hive, root.Path(e.key).c_str(), 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS) {
        if (previous.hadValue) {
            RegSetValueExW(key.Get(), ValueName(e), 0, previous.type,
                           previous.data.empty() ? nullptr : previous.data.data(),
                           static_cast<DWORD>(previous.data.size()));
        } else {
            RegDeleteValueW(key.Get(), ValueName(e));
        }
    }
    key.Reset();
    if (previous.keyCreated)
        RemoveKeyIfEmpty(root, e.key);
}

// The registry view of the other bitness, where the same classes may be registered by the
// other build of this server. The ProgID keys are shared by both views (of the machine's
// classes and of the user's alike).
constexpr REGSAM kOtherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

// The class is registered as an in-process server in the other view (on a system with one
// view this is the view just cleaned, where it no longer is).
bool OtherViewRegisters(const ClassesRoot& root, REFCLSID clsid)
{
    const std::wstring path = root.Path(L"CLSID\\" + ClsidText(clsid) + L"\\InprocServer32");
    win32::UniqueKey key;
    if (RegOpenKeyExW(root.hive, path.c_str(), 0, KEY_QUERY_VALUE | kOtherView, key.Put()) !=
        ERROR_SUCCESS)
        return false;
    DWORD bytes = 0;
    return RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, nullptr, &bytes) == ERROR_SUCCESS &&
           bytes > sizeof(wchar_t);
}

// Removes one class: its CLSID keys, then its ProgID keys unless the other view still uses them.
bool RemoveClass(const ClassesRoot& root, const ServerClass& cls)
{
    std::vector<Entry> entries;
    AddClassEntries(cls, std::wstring(), &entries);
    bool ok = true;
    for (std::size_t i = entries.size(); i-- > 0;) {
        const bool progIdEntry = entries[i].key.compare(0, 6, L"CLSID\\") != 0;
        if (progIdEntry && OtherViewRegisters(root, cls.clsid))
            continue;
        ok = RemoveEntry(root, entries[i]) && ok;
    }
    return ok;
}

}  // namespace

HRESULT RegisterServer(HMODULE module, RegistrationScope scope)
{
    const ClassesRoot root = RootOf(scope);
    std::wstring path;
    if (!ModulePath(module, &path))
        return SELFREG_E_CLASS;
    const std::vector<Entry> entries = AllEntries(path);
    std::vector<Previous> previous(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!WriteEntry(root, entries[i], &previous[i])) {
            for (std::size_t j = i + 1; j-- > 0;)  // the failed one too: its key may be new
                RestoreEntry(root, entries[j], previous[j]);
            return SELFREG_E_CLASS;
        }
    }
    return S_OK;
}

HRESULT UnregisterServer(RegistrationScope scope)
{
    const ClassesRoot root = RootOf(scope);
    bool ok = true;
    for (const ServerClass& cls : kServerClasses)
        ok = RemoveClass(root, cls) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

bool ScopeOfCommandLine(const wchar_t* commandLine, RegistrationScope* scope)
{
    if (!commandLine || !*commandLine) {
        *scope = RegistrationScope::Machine;
        return true;
    }
    if (_wcsicmp(commandLine, L"user") != 0)
        return false;
    *scope = RegistrationScope::User;
    return true;
}

}  // namespace vorlane::server
