// vorlane-cli (native): runs one import through the headless back end and prints the result.
//
//   vorlane-cli import PROGID FILE [NAME]    LoadCopy(FILE, NAME) of a plain loader, or
//                                            LoadFwdTxt(FILE) of Vorlane.CurveData
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "automation/AutomationObject.h"
#include "automation/ImportServerApp.h"
#include "platform/headless/Headless.h"
#include "tools/cli/CliHost.h"

using namespace vorlane;

namespace vorlane::cli {

// Returns the input bytes unchanged when iconv offers no such conversion.
std::string ToUtf8(const std::string& cp936)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return cp936;
    // A two-byte character becomes at most three bytes of UTF-8 and an ASCII byte stays one, so
    // half as much again is enough. Four bytes holding two Chinese characters get 4 * 3 / 2 + 16 =
    // 22 bytes and fill 6.
    std::string out(cp936.size() * 3 / 2 + 16, '\0');
    char* in = const_cast<char*>(cp936.data());
    std::size_t inLeft = cp936.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    // iconv advances both pointers and both counts up to the byte it stops at. The body replaces
    // that byte with a question mark and steps over it, so the next call resumes right behind it;
    // a character cut off at the end of the input is handled the same way.
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG)
            break;
        *to++ = '?';  // a byte that is no character of the code page
        --toLeft;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    // toLeft is what remained unused: 22 - 16 leaves the 6 bytes written.
    out.resize(out.size() - toLeft);
    return out;
}

}  // namespace vorlane::cli

namespace {

// Returns 0 when the import gave TRUE, 1 when it gave FALSE, and 2 when the class or its import
// method was not found.
int Import(const char* progId, const char* file, const char* name)
{
    const ClassInfo* c = FindClassByProgId(progId);
    if (!c) {
        std::fprintf(stderr, "vorlane-cli: no class %s\n", progId);
        return 2;
    }
    TheApp().InitInstance();
    auto object = c->create();
    // The curve class goes through LoadFwdTxt, which takes the file alone, so name is ignored for
    // it.
    const bool forward = std::strcmp(c->className, "CCurveData") == 0;
    const MemberInfo* m = FindMember(object->GetMemberTable(), forward ? "LoadFwdTxt" : "LoadCopy");
    if (!m) {
        std::fprintf(stderr, "vorlane-cli: %s has no plain import\n", progId);
        return 2;
    }
    std::vector<Value> args{Value::String(file)};
    if (!forward)
        args.push_back(Value::String(name));
    const InvokeOutcome r = Invoke(*object, *m, kInvokeMethod, args);
    std::printf("%s.%s(\"%s\") = %s\n", progId, m->name, file, r.result.AsBool() ? "TRUE" : "FALSE");
    for (const headless::Message& msg : headless::Messages())
        std::printf("message box: %s\n", cli::ToUtf8(msg.text).c_str());
    // LoadFwdTxt leaves the clipboard alone; Copy(n) publishes one curve. Each must be printed
    // before the next Copy replaces it: with two curves, Copy(0), print, Copy(1), print.
    if (forward) {
        const InvokeOutcome count = Invoke(*object, *FindMember(object->GetMemberTable(), "CopyCvrNum"),
                                           kInvokePropertyGet, {});
        for (int n = 0; n < count.result.AsShort(); ++n) {
            Invoke(*object, *FindMember(object->GetMemberTable(), "Copy"), kInvokeMethod,
                   {Value::Short(static_cast<std::int16_t>(n))});
            std::printf("Copy(%d):\n", n);
            cli::PrintClipboard();
        }
        return r.result.AsBool() ? 0 : 1;
    }
    cli::PrintClipboard();
    return r.result.AsBool() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without NAME argc is 4 and a null name is passed on.
    if (argc >= 4 && std::strcmp(argv[1], "import") == 0)
        return Import(argv[2], argv[3], argc > 4 ? argv[4] : nullptr);
    std::fprintf(stderr, "usage: vorlane-cli import PROGID FILE [NAME]\n");
    return 2;
}
