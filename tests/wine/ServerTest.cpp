// The COM server as only a Windows host sees it: exports, factories, interfaces, the IDispatch
// adapter's codes and conversions, registration and the module's resources.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Sys.h"
#include "platform/win32/AnsiText.h"
#include "platform/win32/Module.h"
#include "platform/win32/UniqueHandle.h"
#include "server/ServerClasses.h"
#include "tests/scenarios/Host.h"
#include "tests/wine/ClipboardHolder.h"
#include "tests/wine/ComCall.h"
#include "tests/wine/DialogHook.h"

namespace vorlane::test {

namespace {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using NoArgFn = HRESULT(STDAPICALLTYPE*)();
using win32::UniqueBstr;

// Loads Vorlane.dll and drives it through its exports and raw COM calls, with VARIANTs laid out by
// hand where the exact form matters. ServerTest keeps one module handle per suite and resolves the
// four exports before each test; Make goes through DllGetClassObject directly, while
// ClassObjectsAndInterfaces also uses the registered classes. Invoke fills a RawCall, which owns
// the result and the exception strings but not the arguments. A test releases its objects, because
// DllCanUnloadNow answers for the whole module. RegistrationTest redirects HKEY_CLASSES_ROOT to a
// scratch key and compares what the server leaves there.
const server::ServerClass& ClassOf(const char* progId)
{
    for (const server::ServerClass& c : server::kServerClasses) {
        if (std::string(c.progId) == progId)
            return c;
    }
    ADD_FAILURE() << "no class " << progId;
    return server::kServerClasses[0];
}

std::wstring DllPath()
{
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    // The + 1 keeps the backslash: C:\t\host.exe gives C:\t\Vorlane.dll. Without any backslash,
    // npos + 1 is 0 and the bare name is left.
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"Vorlane.dll";
}

// A VARIANT that clears itself.
struct Var {
    VARIANT v;
    Var() { VariantInit(&v); }
    // VariantOf may allocate a BSTR; Var takes it over and its destructor frees it.
    explicit Var(const Value& value) : v(VariantOf(value)) {}
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    ~Var() { VariantClear(&v); }
};

// One raw Invoke, arguments given exactly as they go into DISPPARAMS (last first).
struct RawCall {
    HRESULT hr = E_FAIL;
    Var result;
    EXCEPINFO exception{};
    // Stays at this value unless the server writes an index, which is how the error table tells a
    // call that blames no argument from one that blames argument 0.
    UINT argError = static_cast<UINT>(-1);
    // The strings in EXCEPINFO pass to the caller of Invoke; SysFreeString ignores null, so a call
    // without an exception needs no test.
    ~RawCall()
    {
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
};

// The vectors are passed by value, but a copied VARIANT shares its BSTR, array or pointer with the
// original. Nothing is cleared here, so what the arguments point to stays with the test and can be
// used in several calls. named holds the DISPIDs for the first entries of rgvarg, since named
// arguments come first in DISPPARAMS.
void Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> rgvarg,
            std::vector<DISPID> named, RawCall* call)
{
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(rgvarg.size());
    params.rgvarg = rgvarg.empty() ? nullptr : rgvarg.data();
    params.cNamedArgs = static_cast<UINT>(named.size());
    params.rgdispidNamedArgs = named.empty() ? nullptr : named.data();
    call->hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &call->result.v,
                         &call->exception, &call->argError);
}

VARIANT I2(short n) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_I2; V_I2(&v) = n; return v; }
VARIANT I4(long n) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_I4; V_I4(&v) = n; return v; }
VARIANT R8(double d) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_R8; V_R8(&v) = d; return v; }
VARIANT Bool(bool b) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_BOOL; V_BOOL(&v) = b ? VARIANT_TRUE : VARIANT_FALSE; return v; }
VARIANT Null() { VARIANT v; VariantInit(&v); V_VT(&v) = VT_NULL; return v; }
// Automation marks an omitted argument by a VT_ERROR value holding DISP_E_PARAMNOTFOUND, so it
// still takes up a place and counts in cArgs.
VARIANT Missing()
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ERROR;
    V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
    return v;
}
// Borrowed string: the BSTR stays owned by the test.
VARIANT Str(BSTR s) { VARIANT v; VariantInit(&v); V_VT(&v) = VT_BSTR; V_BSTR(&v) = s; return v; }
// p has to outlive the call and point to a variable of the given type; VT_BYREF | VT_I2, for
// example, needs a short.
VARIANT ByRef(VARTYPE type, void* p)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = static_cast<VARTYPE>(VT_BYREF | type);
    V_BYREF(&v) = p;
    return v;
}

// The raw calls skip GetIDsOfNames and depend on these numbers; NamesMatchInAnyCase ties 1, 4 and
// 6 to their names.
constexpr DISPID kLoadNext = 1, kCopyCvrNum = 2, kCopy = 4, kLoadFwdTxt = 6;

// The module is loaded once for a suite and shared through s_dll, while the function pointers are
// looked up anew for each test. RegistrationTest inherits both suite functions, so its suite loads
// and frees the module again.
class ServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // s_dll stays null on failure; SetUp asserts on it again, so a test stops there and not at
        // a null export.
        s_dll = LoadLibraryW(DllPath().c_str());
        ASSERT_NE(s_dll, nullptr) << "Vorlane.dll beside the test host";
    }
    static void TearDownTestSuite()
    {
        if (s_dll)
            FreeLibrary(s_dll);
        s_dll = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(s_dll, nullptr);
        getClassObject = reinterpret_cast<GetClassObjectFn>(
            reinterpret_cast<void*>(GetProcAddress(s_dll, "DllGetClassObject")));
        canUnloadNow = Export("DllCanUnloadNow");
        registerServer = Export("DllRegisterServer");
        unregisterServer = Export("DllUnregisterServer");
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
        // A holder left by an earlier test would make Copy fail.
        TheHost().HoldClipboard(false);
        // Drops messages of earlier tests, since ExceptionDuringCopyReachesTheCaller expects none
        // at its end.
        DialogHook::Instance().TakeMessages();
    }

    NoArgFn Export(const char* name)
    {
        return reinterpret_cast<NoArgFn>(reinterpret_cast<void*>(GetProcAddress(s_dll, name)));
    }

    // An object made by the DLL's own factory; null on failure.
    IDispatch* Make(const char* progId)
    {
        // The factory's reference is dropped at once; the object's passes to the caller, who has
        // to release it.
        IClassFactory* factory = nullptr;
        if (FAILED(getClassObject(ClassOf(progId).clsid, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory))))
            return nullptr;
        IDispatch* d = nullptr;
        factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&d));
        factory->Release();
        return d;
    }

    // A curve object that has imported two curves.
    IDispatch* CurveWithTwoCurves()
    {
        IDispatch* d = Make("Vorlane.CurveData");
        if (!d)
            return nullptr;
        // The first column is the depth, A and B are the two curves, so CopyCvrNum is 2 and the
        // valid indexes for Copy are 0 and 1.
        const std::string path = TheHost().WriteFixture("server-two.txt", "#DEPTH A B\n1 2 3\n2 4 6\n");
        const InvokeOutcome r = InvokeWithValues(d, kLoadFwdTxt, kInvokeMethod, {Value::String(path)});
        EXPECT_TRUE(r.status == InvokeStatus::Ok && r.result.AsBool()) << "LoadFwdTxt";
        return d;
    }

    static HMODULE s_dll;
    GetClassObjectFn getClassObject = nullptr;
    NoArgFn canUnloadNow = nullptr;
    NoArgFn registerServer = nullptr;
    NoArgFn unregisterServer = nullptr;
};

HMODULE ServerTest::s_dll = nullptr;

}  // namespace

TEST_F(ServerTest, ExportsCarryTheirOrdinals)
{
    const char* names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                           "DllUnregisterServer", "DllInstall"};
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        FARPROC byOrdinal = GetProcAddress(s_dll, MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(byOrdinal, nullptr) << ordinal;
        EXPECT_EQ(byOrdinal, GetProcAddress(s_dll, names[ordinal - 1])) << names[ordinal - 1];
    }
}

TEST_F(ServerTest, StringTableAndVersionResource)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer into the resource itself. That text
    // has no terminator to rely on, so the string is built from the returned length.
    const int n = LoadStringW(s_dll, 101, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::wstring(text, static_cast<std::size_t>(n)), L"Windows 通信端口初始化失败。");
    if (GetACP() == 936) {
        // The back end's strings come from the DLL, as code page 936 bytes.
        win32::SetModuleInstance(s_dll);
        EXPECT_STREQ(sys::LoadResourceString(101), "Windows 通信端口初始化失败。");
        EXPECT_STREQ(sys::LoadResourceString(102), "");
        // Reset, so that later tests do not read resources through a handle that the suite frees
        // at its end.
        win32::SetModuleInstance(nullptr);
    }

    const std::wstring path = DllPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    // Each half packs two 16-bit numbers: 0x00030000 is 3 and 0, 0x00000001 is 0 and 1, together
    // 3.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00030000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00030000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &len));
    // Language 0x0804 and code page 1200, which is 0x04B0, make up the block name 080404b0 used
    // for the strings below.
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 1200);

    struct Entry { const wchar_t* name; const wchar_t* value; };
    const Entry entries[] = {
        {L"FileDescription", L"Vorlane DLL"}, {L"FileVersion", L"3, 0, 0, 1"},
        {L"ProductVersion", L"3, 0, 0, 1"}, {L"InternalName", L"Vorlane"},
        {L"OriginalFilename", L"Vorlane.DLL"}, {L"ProductName", L"Vorlane Dynamic Link Library"},
        {L"OLESelfRegister", L""}, {L"Comments", L""}, {L"LegalTrademarks", L""},
        {L"PrivateBuild", L""}, {L"SpecialBuild", L""},
    };
    for (const Entry& e : entries) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\080404b0\\") + e.name;
        wchar_t* value = nullptr;
        len = 0;
        ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &len))
            << win32::ToAnsi(e.name);
        // len counts the terminator when there is one: Vorlane comes back as 8 and is compared as
        // 7 characters. The test for a zero len comes first, since value[len - 1] would otherwise
        // read outside an empty value.
        EXPECT_EQ(std::wstring(value, len && value[len - 1] == 0 ? len - 1 : len), e.value)
            << win32::ToAnsi(e.name);
    }
}

TEST_F(ServerTest, CanUnloadOnlyWithoutObjectsFactoriesAndLocks)
{
    // The counts are the module's, so an object leaked by an earlier test would already show here.
    ASSERT_EQ(canUnloadNow(), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(ClassOf("Vorlane.CurveData").clsid, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "a host holds the factory";
    IDispatch* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
    // The lock is separate from the factory's reference, so it outlasts the Release that follows.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "an object lives and the server is locked";
    object->Release();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "the server is locked";

    // The first factory is gone; the lock belongs to the server, so a fresh factory can undo it.
    ASSERT_EQ(getClassObject(ClassOf("Vorlane.CurveData").clsid, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);

    // S_OK does not stop the server: a host may still ask for objects.
    IDispatch* again = Make("Vorlane.CurveData");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    again->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ServerTest, ClassObjectsAndInterfaces)
{
    const CLSID foreign = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Starts non-null, so that the null check shows the server cleared the out pointer on failure.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(foreign, IID_IClassFactory, &p), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(p, nullptr);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(ClassOf("Vorlane.CoreData").clsid, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)), S_OK);
    // Any non-null outer object asks for aggregation; the factory itself serves as one.
    IUnknown* outer = factory;
    p = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &p), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    factory->Release();

    for (const server::ServerClass& c : server::kServerClasses) {
        IUnknown* unknown = nullptr;
        // This goes through the registry, unlike Make, so the classes have to be registered on the
        // machine that runs the test.
        ASSERT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&unknown)), S_OK) << c.progId;
        for (REFIID iid : {IID_IUnknown, IID_IDispatch, c.iid}) {
            IUnknown* face = nullptr;
            ASSERT_EQ(unknown->QueryInterface(iid, reinterpret_cast<void**>(&face)), S_OK) << c.progId;
            IUnknown* identity = nullptr;
            face->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
            // COM identity: asking any interface of an object for IUnknown has to give the same
            // pointer.
            EXPECT_EQ(identity, unknown) << c.progId;
            identity->Release();
            face->Release();
        }
        // Another class's interface: the first class is tried with the second one's, every other
        // class with the first one's.
        const IID& other = (&c == &server::kServerClasses[0] ? server::kServerClasses[1] : server::kServerClasses[0]).iid;
        for (REFIID iid : {IID_IClassFactory, other}) {
            IUnknown* face = reinterpret_cast<IUnknown*>(1);
            EXPECT_EQ(unknown->QueryInterface(iid, reinterpret_cast<void**>(&face)), E_NOINTERFACE);
            EXPECT_EQ(face, nullptr);
        }
        IDispatch* d = nullptr;
        unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
        // Starts at 7, so a 0 afterwards was written by the server.
        UINT count = 7;
        EXPECT_EQ(d->GetTypeInfoCount(&count), S_OK);
        EXPECT_EQ(count, 0u) << "no type library";
        d->Release();
        unknown->Release();
    }
}

TEST_F(ServerTest, NamesMatchInAnyCase)
{
    IDispatch* d = Make("Vorlane.CurveData");
    ASSERT_NE(d, nullptr);
    struct Row { const wchar_t* name; DISPID id; HRESULT hr; };
    // Only case is ignored: the cut-off name and the one with a foreign letter must fail.
    const Row rows[] = {
        {L"Copy", 4, S_OK}, {L"copy", 4, S_OK}, {L"COPY", 4, S_OK}, {L"loadfwdtxt", 6, S_OK},
        {L"LOADNEXT", 1, S_OK}, {L"CopyColNum", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
        {L"Cop", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME}, {L"Cöpy", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
    };
    for (const Row& r : rows) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(r.name)};
        // An arbitrary start value, so that DISPID_UNKNOWN in the failing rows was written by the
        // server.
        DISPID id = 12345;
        EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), r.hr)
            << win32::ToAnsi(r.name);
        EXPECT_EQ(id, r.id) << win32::ToAnsi(r.name);
    }
    // No member has named parameters: the member's DISPID, the parameter unknown.
    LPOLESTR two[] = {const_cast<LPOLESTR>(L"Copy"), const_cast<LPOLESTR>(L"n")};
    DISPID ids[2] = {0, 0};
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, two, 2, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 4);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    d->Release();
}

TEST_F(ServerTest, DispatchErrorCodes)
{
    IDispatch* curve = Make("Vorlane.CurveData");
    IDispatch* core = Make("Vorlane.CoreData");
    ASSERT_TRUE(curve && core);
    // An array converts to neither a number, a boolean nor a string, so it serves as the argument
    // of the wrong type.
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
    VARIANT arrayArg;
    VariantInit(&arrayArg);
    V_VT(&arrayArg) = VT_ARRAY | VT_I4;
    V_ARRAY(&arrayArg) = array;
    BSTR file = SysAllocString(L"x.txt");
    BSTR text = SysAllocString(L"abc");

    struct Row {
        const char* what;
        IDispatch* d;
        DISPID id;
        WORD flags;
        std::vector<VARIANT> rgvarg;  // last argument first
        std::vector<DISPID> named;
        HRESULT hr;
        UINT argError;
    };
    const UINT none = static_cast<UINT>(-1);
    // The rows cover the member and the call kind, the number of arguments, and the conversion of
    // each argument. For one, 100000 is a number but above 32767, the largest short, hence
    // DISP_E_OVERFLOW and not a type mismatch. Only failures tied to one argument expect an index,
    // which is a position in rgvarg and so counts from the last argument.
    const Row rows[] = {
        {"unknown DISPID", curve, 99, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND, none},
        {"DISPID 0", curve, 0, DISPATCH_PROPERTYGET, {}, {}, DISP_E_MEMBERNOTFOUND, none},
        {"Copy without argument", curve, kCopy, DISPATCH_METHOD, {}, {}, DISP_E_BADPARAMCOUNT, none},
        {"Copy with two", curve, kCopy, DISPATCH_METHOD, {I2(0), I2(0)}, {}, DISP_E_BADPARAMCOUNT, none},
        {"Copy(\"abc\")", curve, kCopy, DISPATCH_METHOD, {Str(text)}, {}, DISP_E_TYPEMISMATCH, 0},
        {"Copy(100000)", curve, kCopy, DISPATCH_METHOD, {I4(100000)}, {}, DISP_E_OVERFLOW, 0},
        {"Copy(missing)", curve, kCopy, DISPATCH_METHOD, {Missing()}, {}, DISP_E_PARAMNOTOPTIONAL, 0},
        {"Copy(n:=0)", curve, kCopy, DISPATCH_METHOD, {I2(0)}, {0}, DISP_E_NONAMEDARGS, none},
        {"put to a method", curve, kCopy, DISPATCH_PROPERTYPUT, {I2(0)}, {DISPID_PROPERTYPUT},
         DISP_E_MEMBERNOTFOUND, none},
        {"put with two values", curve, kLoadNext, DISPATCH_PROPERTYPUT, {I2(0), I2(0)},
         {DISPID_PROPERTYPUT}, DISP_E_BADPARAMCOUNT, none},
        {"put of an array", curve, kLoadNext, DISPATCH_PROPERTYPUT, {arrayArg}, {DISPID_PROPERTYPUT},
         DISP_E_TYPEMISMATCH, 0},
        {"get with an argument", curve, kCopyCvrNum, DISPATCH_PROPERTYGET, {I2(0)}, {},
         DISP_E_BADPARAMCOUNT, none},
        {"no call kind", curve, kCopyCvrNum, 0, {}, {}, DISP_E_MEMBERNOTFOUND, none},
        // Arguments arrive last first: rgvarg[0] is the name, rgvarg[1] the file.
        {"bad name", core, 1, DISPATCH_METHOD, {arrayArg, Str(file)}, {}, DISP_E_TYPEMISMATCH, 0},
        {"bad file", core, 1, DISPATCH_METHOD, {Str(file), arrayArg}, {}, DISP_E_TYPEMISMATCH, 1},
        {"missing name", core, 1, DISPATCH_METHOD, {Missing(), Str(file)}, {}, DISP_E_PARAMNOTOPTIONAL, 0},
    };
    for (const Row& r : rows) {
        RawCall call;
        Invoke(r.d, r.id, r.flags, r.rgvarg, r.named, &call);
        EXPECT_EQ(call.hr, r.hr) << r.what;
        EXPECT_EQ(call.argError, r.argError) << r.what;
    }

    DISPPARAMS empty{};
    VARIANT result;
    VariantInit(&result);
    // The riid argument of Invoke is reserved and has to be IID_NULL; any other value is refused.
    const IID someIid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(curve->Invoke(kCopyCvrNum, someIid, 0, DISPATCH_PROPERTYGET, &empty, &result,
                            nullptr, nullptr), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(curve->Invoke(kCopyCvrNum, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &result,
                            nullptr, nullptr), E_INVALIDARG);

    // Freed only here, because the rows hold unowned copies of these pointers.
    SysFreeString(text);
    SysFreeString(file);
    SafeArrayDestroy(array);
    core->Release();
    curve->Release();
}

// rgvarg holds the arguments last first: LoadCopy(file, name) gets the name in rgvarg[0].
TEST_F(ServerTest, ArgumentsArriveLastFirst)
{
    IDispatch* core = Make("Vorlane.CoreData");
    ASSERT_NE(core, nullptr);
    // These own the strings; Str only borrows them, so both rows can pass them in either order.
    const UniqueBstr file(win32::NewBstr(TheHost().DataPath("samples/core.txt")));
    const UniqueBstr name(SysAllocString(L"core"));
    struct Row { const char* what; std::vector<VARIANT> rgvarg; VARIANT_BOOL loaded; };
    const Row rows[] = {
        {"name first, file last", {Str(name.Get()), Str(file.Get())}, VARIANT_TRUE},
        {"file first: \"core\" is no file", {Str(file.Get()), Str(name.Get())}, VARIANT_FALSE},
    };
    for (const Row& r : rows) {
        RawCall call;
        Invoke(core, 1, DISPATCH_METHOD, r.rgvarg, {}, &call);
        ASSERT_EQ(call.hr, S_OK) << r.what;
        // The swapped call is still S_OK, since both arguments are strings; only the result shows
        // that no file of that name was loaded.
        EXPECT_EQ(V_BOOL(&call.result.v), r.loaded) << r.what;
    }
    DialogHook::Instance().TakeMessages();
    core->Release();
}

// The adapter converts the host's strings exactly or not at all: a path keeps every character
// (a lone surrogate, which names no file, gives the bad-path message), and a data name with a
// character the code page lacks is refused with a message naming it with "?", never taken
// for a look-alike the code page has.
TEST_F(ServerTest, StringsAreConvertedWithoutLookAlikes)
{
    bool inexact = false;
    EXPECT_EQ(win32::ToAnsi(L"T\u00F6ne", 4, &inexact), "T?ne");  // not "Tone"
    EXPECT_TRUE(inexact);
    inexact = false;
    EXPECT_EQ(win32::ToAnsi(L"\u4E95A-1", 4, &inexact), GetACP() == 936 ? "井A-1" : "?A-1");
    EXPECT_EQ(inexact, GetACP() != 936);

    IDispatch* core = Make("Vorlane.CoreData");
    ASSERT_NE(core, nullptr);
    const UniqueBstr file(win32::NewBstr(TheHost().DataPath("samples/core.txt")));
    const UniqueBstr lookAlike(SysAllocString(L"T\u00F6ne"));
    const wchar_t lone[] = {L'C', L':', L'\\', 0xD800, L'.', L't', L'x', L't', 0};
    const UniqueBstr lonePath(SysAllocString(lone));
    const UniqueBstr name(SysAllocString(L"core"));
    struct Row {
        const char* what;
        std::vector<VARIANT> rgvarg;  // name, then file
        const char* message;
    };
    const Row rows[] = {
        {"a name with an o umlaut", {Str(lookAlike.Get()), Str(file.Get())}, "数据名“T?ne”"},
        {"a path with a lone surrogate", {Str(name.Get()), Str(lonePath.Get())}, "路径“C:\\?.txt”无效"},
    };
    for (const Row& r : rows) {
        TheHost().ClearClipboard();
        RawCall call;
        Invoke(core, 1, DISPATCH_METHOD, r.rgvarg, {}, &call);
        ASSERT_EQ(call.hr, S_OK) << r.what;
        EXPECT_EQ(V_BOOL(&call.result.v), VARIANT_FALSE) << r.what;
        const std::vector<std::string> messages = DialogHook::Instance().TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << r.what;
        if (GetACP() == 936) {
            EXPECT_NE(messages[0].find(r.message), std::string::npos) << r.what << ": " << messages[0];
        }
        EXPECT_TRUE(TheHost().ClipboardFormatNames().empty()) << r.what << ": nothing published";
    }
    core->Release();
}

TEST_F(ServerTest, ArgumentsAreFollowedAndCoerced)
{
    IDispatch* d = CurveWithTwoCurves();
    ASSERT_NE(d, nullptr);
    // The ByRef rows keep pointers to these variables, so they live outside the table and beyond
    // the loop.
    short one = 1;
    short two = 2;
    BSTR oneText = SysAllocString(L"1");
    VARIANT inner = I2(1);
    struct Row { const char* what; VARIANT arg; bool copied; };
    // Two curves make 0 and 1 valid, so the copied flag shows which number arrived: 1 succeeds, 2
    // and -1 do not. The paired rows for 1 and 2 show that the value behind a reference is what
    // counts.
    const Row rows[] = {
        {"VT_I2", I2(1), true},
        {"VT_I2 beyond the count", I2(2), false},
        {"VT_BYREF|VT_I2", ByRef(VT_I2, &one), true},
        {"VT_BYREF|VT_I2 beyond", ByRef(VT_I2, &two), false},
        {"VT_BYREF|VT_VARIANT", ByRef(VT_VARIANT, &inner), true},
        {"VT_BSTR \"1\"", Str(oneText), true},
        {"VT_BYREF|VT_BSTR", ByRef(VT_BSTR, &oneText), true},
        {"VT_R8 1.0", R8(1.0), true},
        {"VT_I4 -1", I4(-1), false},
    };
    for (const Row& r : rows) {
        // Automation clients often send both flags when they use the result of a call, since they
        // cannot tell a method from a property.
        for (WORD flags : {WORD(DISPATCH_METHOD), WORD(DISPATCH_METHOD | DISPATCH_PROPERTYGET)}) {
            RawCall call;
            Invoke(d, kCopy, flags, {r.arg}, {}, &call);
            // An index outside the range is no dispatch error; the method itself answers FALSE.
            ASSERT_EQ(call.hr, S_OK) << r.what;
            ASSERT_EQ(V_VT(&call.result.v), VT_BOOL) << r.what;
            EXPECT_EQ(V_BOOL(&call.result.v), r.copied ? VARIANT_TRUE : VARIANT_FALSE) << r.what;
        }
    }
    SysFreeString(oneText);

    RawCall count;
    Invoke(d, kCopyCvrNum, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, {}, &count);
    ASSERT_EQ(count.hr, S_OK);
    ASSERT_EQ(V_VT(&count.result.v), VT_I2);
    EXPECT_EQ(V_I2(&count.result.v), 2);

    // A null path reaches the import as the null string: no file, FALSE, no crash.
    for (VARIANT nullPath : {Null(), Str(nullptr)}) {
        RawCall call;
        Invoke(d, kLoadFwdTxt, DISPATCH_METHOD, {nullPath}, {}, &call);
        EXPECT_EQ(call.hr, S_OK);
        EXPECT_EQ(V_VT(&call.result.v), VT_BOOL);
        EXPECT_EQ(V_BOOL(&call.result.v), VARIANT_FALSE);
    }
    DialogHook::Instance().TakeMessages();
    d->Release();
}

TEST_F(ServerTest, PropertyPutArrivesAsNamedArgument)
{
    IDispatch* d = Make("Vorlane.CurveData");
    ASSERT_NE(d, nullptr);
    struct Row { const char* what; VARIANT value; std::vector<DISPID> named; HRESULT hr; VARIANT_BOOL after; };
    // The rows build on each other, as they share one object: the last put is refused, so the TRUE
    // expected after it is the one set by the row before.
    const Row rows[] = {
        {"VT_BOOL true", Bool(true), {DISPID_PROPERTYPUT}, S_OK, VARIANT_TRUE},
        {"VT_I4 0", I4(0), {DISPID_PROPERTYPUT}, S_OK, VARIANT_FALSE},
        {"VT_I2 1", I2(1), {DISPID_PROPERTYPUT}, S_OK, VARIANT_TRUE},
        {"another named argument", I4(0), {7}, DISP_E_PARAMNOTFOUND, VARIANT_TRUE},
    };
    for (const Row& r : rows) {
        RawCall put;
        Invoke(d, kLoadNext, DISPATCH_PROPERTYPUT, {r.value}, r.named, &put);
        EXPECT_EQ(put.hr, r.hr) << r.what;
        RawCall get;
        Invoke(d, kLoadNext, DISPATCH_PROPERTYGET, {}, {}, &get);
        ASSERT_EQ(get.hr, S_OK) << r.what;
        ASSERT_EQ(V_VT(&get.result.v), VT_BOOL) << r.what;
        EXPECT_EQ(V_BOOL(&get.result.v), r.after) << r.what;
    }
    RawCall ignored;
    Invoke(d, kCopyCvrNum, DISPATCH_PROPERTYPUT, {I2(7)}, {DISPID_PROPERTYPUT}, &ignored);
    EXPECT_EQ(ignored.hr, S_OK);
    d->Release();
}

TEST_F(ServerTest, ExceptionDuringCopyReachesTheCaller)
{
    IDispatch* d = CurveWithTwoCurves();
    ASSERT_NE(d, nullptr);
    {
        // The inner scope ends the hold: the destructor lets the helper thread close the clipboard
        // before Copy is tried again below.
        ClipboardHolder busy;
        ASSERT_TRUE(busy.Holds());
        RawCall call;
        Invoke(d, kCopy, DISPATCH_METHOD, {I2(0)}, {}, &call);
        EXPECT_EQ(call.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(call.exception.scode, E_FAIL);
        ASSERT_NE(call.exception.bstrSource, nullptr);
        EXPECT_EQ(std::wstring(call.exception.bstrSource), L"Vorlane");
        ASSERT_NE(call.exception.bstrDescription, nullptr);
        EXPECT_GT(SysStringLen(call.exception.bstrDescription), 0u);
        if (GetACP() == 936) {  // the framework's own text of the failure, in code page 936
            EXPECT_EQ(win32::BstrToAnsi(call.exception.bstrDescription),
                      COleException(kClipbrdCantOpen).GetErrorMessage().str());
        }
    }
    RawCall again;
    Invoke(d, kCopy, DISPATCH_METHOD, {I2(0)}, {}, &again);
    EXPECT_EQ(again.hr, S_OK) << "the object stays usable";
    EXPECT_EQ(V_BOOL(&again.result.v), VARIANT_TRUE);
    // The failure travels in EXCEPINFO alone; a message box would have been recorded by the hook.
    EXPECT_TRUE(DialogHook::Instance().TakeMessages().empty()) << "Copy shows no message";
    d->Release();
}

// The two places a registration goes: the machine's classes (DllRegisterServer and
// DllUnregisterServer) and the user's (DllInstall with "user").
struct ScopeCase {
    const char* name;
    HKEY hive;  // HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, each with Software\Classes below it
    bool user;
};

const ScopeCase kScopes[] = {{"machine", HKEY_LOCAL_MACHINE, false}, {"user", HKEY_CURRENT_USER, true}};

using InstallFn = HRESULT(STDAPICALLTYPE*)(BOOL, PCWSTR);

// Registration goes to a scratch key that stands in for the scope's hive in this process.
class RegistrationTest : public ServerTest, public ::testing::WithParamInterface<ScopeCase> {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        install = reinterpret_cast<InstallFn>(reinterpret_cast<void*>(GetProcAddress(s_dll, "DllInstall")));
        ASSERT_NE(install, nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, scratch.Put(), nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExW(scratch.Get(), L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, classes.Put(), nullptr), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        Redirect(false);
        classes.Reset();
        scratch.Reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
    }

    // The scope's hive is the scratch key while on.
    void Redirect(bool on) { RegOverridePredefKey(GetParam().hive, on ? scratch.Get() : nullptr); }

    HRESULT Register()
    {
        Redirect(true);
        const HRESULT hr = GetParam().user ? install(TRUE, L"user") : registerServer();
        Redirect(false);
        return hr;
    }
    HRESULT Unregister()
    {
        Redirect(true);
        const HRESULT hr = GetParam().user ? install(FALSE, L"user") : unregisterServer();
        Redirect(false);
        return hr;
    }

    std::wstring Read(const std::wstring& key, const wchar_t* name)
    {
        wchar_t data[1024] = {};
        DWORD bytes = sizeof data;
        if (RegGetValueW(classes.Get(), key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &bytes) !=
            ERROR_SUCCESS)
            return L"<absent>";
        return data;
    }

    DWORD SubkeyCount()
    {
        DWORD n = 0;
        RegQueryInfoKeyW(classes.Get(), nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
        return n;
    }

    static constexpr const wchar_t* kScratch = L"Software\\VorlaneRegistrationTest";
    win32::UniqueKey scratch;
    win32::UniqueKey classes;  // scratch\Software\Classes
    InstallFn install = nullptr;
};

TEST_P(RegistrationTest, RegistersEveryClassAndRemovesExactlyThat)
{
    ASSERT_EQ(Register(), S_OK);

    wchar_t dll[MAX_PATH] = {};
    GetModuleFileNameW(s_dll, dll, MAX_PATH);
    for (const server::ServerClass& c : server::kServerClasses) {
        wchar_t clsid[40] = {};
        StringFromGUID2(c.clsid, clsid, 40);
        const std::wstring progId = win32::ToWide(c.progId);
        const std::wstring key = std::wstring(L"CLSID\\") + clsid;
        EXPECT_EQ(Read(progId + L"\\CLSID", nullptr), clsid) << c.progId;
        EXPECT_EQ(Read(key + L"\\ProgID", nullptr), progId) << c.progId;
        EXPECT_EQ(Read(key + L"\\InprocServer32", nullptr), dll) << c.progId;
        EXPECT_EQ(Read(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment") << c.progId;
        EXPECT_NE(Read(key, nullptr), L"<absent>") << c.progId;
    }
    EXPECT_EQ(SubkeyCount(), 9u) << "eight ProgIDs and CLSID";

    // Another program's value in one of our keys stays, and so does that key.
    wchar_t curveClsid[40] = {};
    StringFromGUID2(ClassOf("Vorlane.CurveData").clsid, curveClsid, 40);
    const std::wstring curveKey = std::wstring(L"CLSID\\") + curveClsid;
    const wchar_t foreign[] = L"kept";
    ASSERT_EQ(RegSetKeyValueW(classes.Get(), curveKey.c_str(), L"Other", REG_SZ, foreign,
                              sizeof foreign), ERROR_SUCCESS);

    // Under the scratch key both bitnesses' views are the one key the server just cleaned, so
    // the ProgIDs go too. (That the shared ProgIDs stay while the other bitness's build is
    // registered is the runner's to show: it unregisters one bitness and uses the other.)
    EXPECT_EQ(Unregister(), S_OK);
    EXPECT_EQ(Read(curveKey, L"Other"), L"kept");
    EXPECT_EQ(Read(curveKey + L"\\InprocServer32", nullptr), L"<absent>");
    EXPECT_EQ(SubkeyCount(), 1u) << "only CLSID\\{curve} with the foreign value is left";
    EXPECT_EQ(Unregister(), S_OK) << "nothing left to remove is no failure";
}

// A registration for the user and one for the machine stand side by side: each is written
// to its own hive only, and removing one leaves the other whole.
TEST_P(RegistrationTest, LeavesTheOtherScopesRegistrationAlone)
{
    const ScopeCase& other = GetParam().user ? kScopes[0] : kScopes[1];
    win32::UniqueKey otherScratch;
    ASSERT_EQ(RegCreateKeyExW(scratch.Get(), L"Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              otherScratch.Put(), nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(other.hive, otherScratch.Get()), ERROR_SUCCESS);
    const HRESULT registered = Register();
    const HRESULT unregistered = Unregister();
    RegOverridePredefKey(other.hive, nullptr);
    EXPECT_EQ(registered, S_OK);
    EXPECT_EQ(unregistered, S_OK);
    DWORD keys = 0;
    RegQueryInfoKeyW(otherScratch.Get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(keys, 0u) << "nothing written to the " << other.name << "'s hive";
}

// A registration that fails halfway (a volatile key takes no lasting subkeys) is reported, and
// every value and key is as it was before: what it wrote is removed, what it overwrote is back.
TEST_P(RegistrationTest, FailedRegistrationRestoresWhatWasThere)
{
    // An earlier registration of every class at another path; the last class's CLSID key is
    // volatile and lacks its ProgID key, which the new registration cannot make below it.
    const wchar_t oldPath[] = L"C:\\old\\Vorlane.dll";
    const server::ServerClass& last = server::kServerClasses[server::kServerClassCount - 1];
    auto set = [&](const std::wstring& key, const wchar_t* name, const std::wstring& data, DWORD options) {
        win32::UniqueKey k;
        ASSERT_EQ(RegCreateKeyExW(classes.Get(), key.c_str(), 0, nullptr, options, KEY_ALL_ACCESS,
                                  nullptr, k.Put(), nullptr), ERROR_SUCCESS) << key.c_str();
        ASSERT_EQ(RegSetValueExW(k.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))), ERROR_SUCCESS);
    };
    for (const server::ServerClass& c : server::kServerClasses) {
        wchar_t clsid[40] = {};
        StringFromGUID2(c.clsid, clsid, 40);
        const std::wstring progId = win32::ToWide(c.progId);
        const std::wstring key = std::wstring(L"CLSID\\") + clsid;
        const DWORD options = &c == &last ? REG_OPTION_VOLATILE : 0;
        set(progId, nullptr, L"old name", 0);
        set(progId + L"\\CLSID", nullptr, clsid, 0);
        set(key, nullptr, L"old name", options);
        if (&c != &last)
            set(key + L"\\ProgID", nullptr, progId, options);
        set(key + L"\\InprocServer32", nullptr, oldPath, options);
        set(key + L"\\InprocServer32", L"Other", L"kept", options);
    }
    const DWORD keysBefore = SubkeyCount();

    EXPECT_EQ(Register(), SELFREG_E_CLASS);

    EXPECT_EQ(SubkeyCount(), keysBefore);
    for (const server::ServerClass& c : server::kServerClasses) {
        wchar_t clsid[40] = {};
        StringFromGUID2(c.clsid, clsid, 40);
        const std::wstring progId = win32::ToWide(c.progId);
        const std::wstring key = std::wstring(L"CLSID\\") + clsid;
        EXPECT_EQ(Read(progId, nullptr), L"old name") << c.progId;
        EXPECT_EQ(Read(key, nullptr), L"old name") << c.progId;
        EXPECT_EQ(Read(key + L"\\InprocServer32", nullptr), oldPath) << c.progId;
        EXPECT_EQ(Read(key + L"\\InprocServer32", L"Other"), L"kept") << c.progId;
        EXPECT_EQ(Read(key + L"\\InprocServer32", L"ThreadingModel"), L"<absent>") << c.progId;
        EXPECT_EQ(Read(key + L"\\ProgID", nullptr), &c == &last ? L"<absent>" : progId) << c.progId;
    }
}

INSTANTIATE_TEST_SUITE_P(Scopes, RegistrationTest, ::testing::ValuesIn(kScopes),
                         [](const ::testing::TestParamInfo<ScopeCase>& i) { return std::string(i.param.name); });

TEST_F(ServerTest, InstallTakesUserOrNothingAsItsCommandLine)
{
    const auto install = reinterpret_cast<InstallFn>(reinterpret_cast<void*>(GetProcAddress(s_dll, "DllInstall")));
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install(TRUE, L"machines"), E_INVALIDARG);
    EXPECT_EQ(install(FALSE, L"users"), E_INVALIDARG);
    EXPECT_EQ(install(FALSE, L" user"), E_INVALIDARG);
}

}  // namespace vorlane::test
