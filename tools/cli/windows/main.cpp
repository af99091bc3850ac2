// vorlane-cli (Windows): prints the kit data on the real clipboard, or imports through COM.
//
//   vorlane-cli clipboard [OUT]              the clipboard's kit formats, decoded; appended
//                                            to the file OUT when given
//   vorlane-cli import PROGID FILE [NAME]    creates PROGID through COM and calls
//                                            LoadCopy(FILE, NAME) of a plain loader, or
//                                            LoadFwdTxt(FILE) of Vorlane.CurveData, then
//                                            prints what each Copy(n) put on the clipboard
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/AnsiText.h"
#include "tools/cli/CliHost.h"

namespace vorlane::cli {

// The input is read as code page 936 whatever the system's ANSI code page is. Each conversion runs
// twice, first with no buffer to get the size, then into a string of exactly that size. Explicit
// lengths are passed, so no terminator is counted and embedded zero bytes survive.
std::string ToUtf8(const std::string& cp936)
{
    // MultiByteToWideChar rejects a length of 0 as an invalid parameter, so empty text never
    // reaches it.
    if (cp936.empty())
        return {};
    const int n = MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), wide.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

}  // namespace vorlane::cli

namespace {

// One IDispatch call by name with arguments in declaration order; false when it failed.
bool CallByName(IDispatch* d, const char* name, WORD flags, std::vector<VARIANT> args, VARIANT* result)
{
    std::wstring wide = vorlane::win32::ToWide(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return false;
    // DISPPARAMS takes arguments last first, so LoadCopy(FILE, NAME) travels as {NAME, FILE}.
    // These are shallow copies sharing the caller's BSTRs; clearing them here as well would free
    // the strings twice.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                      static_cast<UINT>(reversed.size()), 0};
    // Zeroed so that the SysFreeString calls below are harmless when Invoke fills nothing in;
    // whatever strings it does return belong to this caller.
    EXCEPINFO exception{};
    const HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                 &exception, nullptr);
    if (hr == DISP_E_EXCEPTION && exception.bstrDescription)
        std::fprintf(stderr, "vorlane-cli: %s: %s\n", name,
                     vorlane::cli::ToUtf8(vorlane::win32::BstrToAnsi(exception.bstrDescription)).c_str());
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return SUCCEEDED(hr);
}

// The caller owns the BSTR and must VariantClear the result. A null s gives a VT_BSTR with a null
// pointer, which Automation treats as an empty string.
VARIANT StringArg(const char* s)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = s ? vorlane::win32::NewBstr(s, std::strlen(s)) : nullptr;
    return v;
}

// Returns 2 when no object could be created, 1 when the load failed or did not return true, and 0
// on success; main passes this on as the exit code.
int Import(const char* progId, const char* file, const char* name)
{
    CLSID clsid{};
    IDispatch* d = nullptr;
    if (FAILED(CLSIDFromProgID(vorlane::win32::ToWide(progId).c_str(), &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&d)))) {
        std::fprintf(stderr, "vorlane-cli: %s cannot be created (is the DLL registered?)\n", progId);
        return 2;
    }
    // The match is case-sensitive and decides the method, the argument count and how the results
    // are printed. NAME is ignored in the forward case.
    const bool forward = std::strcmp(progId, "Vorlane.CurveData") == 0;
    std::vector<VARIANT> args{StringArg(file)};
    if (!forward)
        args.push_back(StringArg(name));
    VARIANT ok;
    VariantInit(&ok);
    const char* member = forward ? "LoadFwdTxt" : "LoadCopy";
    const bool called = CallByName(d, member, DISPATCH_METHOD, args, &ok);
    for (VARIANT& v : args)
        VariantClear(&v);
    // VARIANT_TRUE is -1, not 1, hence the comparison with VARIANT_FALSE. A result of another type
    // counts as a failed import.
    const bool imported = called && V_VT(&ok) == VT_BOOL && V_BOOL(&ok) != VARIANT_FALSE;
    std::printf("%s.%s(\"%s\") = %s\n", progId, member, file, imported ? "TRUE" : "FALSE");
    if (forward) {
        VARIANT count;
        VariantInit(&count);
        CallByName(d, "CopyCvrNum", DISPATCH_PROPERTYGET, {}, &count);
        // A failed property read leaves count empty, so n is 0 and nothing is copied; a count of 3
        // runs Copy(0) to Copy(2).
        const int n = V_VT(&count) == VT_I2 ? V_I2(&count) : 0;
        for (short i = 0; i < n; ++i) {
            VARIANT arg;
            VariantInit(&arg);
            V_VT(&arg) = VT_I2;
            V_I2(&arg) = i;
            VARIANT copied;
            VariantInit(&copied);
            CallByName(d, "Copy", DISPATCH_METHOD, {arg}, &copied);
            std::printf("Copy(%d):\n", i);
            vorlane::cli::PrintClipboard();
        }
    } else {
        vorlane::cli::PrintClipboard();
    }
    // Must come before main calls CoUninitialize, which may unload the object's DLL.
    d->Release();
    return imported ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "clipboard") == 0) {
        // Mode "ab" keeps earlier output and writes bytes without newline translation.
        if (argc >= 3 && !std::freopen(argv[2], "ab", stdout)) {
            std::fprintf(stderr, "vorlane-cli: cannot write %s\n", argv[2]);
            return 2;
        }
        return vorlane::cli::PrintClipboard() > 0 ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "import") == 0) {
        if (FAILED(CoInitialize(nullptr)))
            return 2;
        const int rc = Import(argv[2], argv[3], argc > 4 ? argv[4] : nullptr);
        CoUninitialize();
        return rc;
    }
    std::fprintf(stderr, "usage: vorlane-cli clipboard [OUT] | import PROGID FILE [NAME]\n");
    return 2;
}
