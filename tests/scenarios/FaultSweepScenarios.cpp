// Fault sweeps over every import and Copy(n), on both hosts: a fault of each kind the host can
// put in strikes the Nth step of its kind, for every N the call reaches. Each fault gives FALSE
// and one message (Copy: the exception and no message), leaves nothing behind, and the
// clipboard holds its previous content, the raw text, or the call's whole result; never a
// part of one.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// One fault kind of the sweep: what its message says and what the calls make of it. A new
// kind is one line here (and its arming in each host).
struct SweptFault {
    FaultKind kind;
    const char* what;
    const char* message;  // part of the import's message and of Copy's exception
    bool clipboard;       // only the imports that publish their text reach it
    bool inCopy;          // Copy(n) reaches it
    bool mayPass;         // the import may succeed although it fired (it replaces what replaced it)
    bool mayEmpty;        // it may leave the clipboard empty (a hand-over refused part way)
    bool mayRaise;        // the call itself may fail with memory exhaustion (the adapter's own)
};

const SweptFault kFaults[] = {
    {FaultKind::CheckedAllocation, "checked allocation", "内存不足", false, true, false, false, false},
    {FaultKind::MemoryAlloc, "memory block", "内存不足", true, true, false, false, false},
    {FaultKind::MemoryReAlloc, "memory block growth", "内存不足", true, false, false, false, false},
    {FaultKind::MemoryLock, "memory block lock", "内存不足", true, true, false, false, false},
    {FaultKind::ClipboardBusy, "clipboard busy", "剪贴板", true, true, false, false, false},
    {FaultKind::ClipboardReplaced, "clipboard replaced", "替换", true, false, true, false, false},
    {FaultKind::ClipboardSet, "clipboard set", "剪贴板", true, true, false, true, false},
    {FaultKind::FileSeek, "file seek", "定位失败", false, false, false, false, false},
    {FaultKind::FileLength, "file length", "硬件", false, false, false, false, false},
    {FaultKind::Heap, "heap allocation", "内存不足", false, true, false, false, true},
};

struct Import {
    const char* what;
    const char* progId;
    const char* member;
    bool named;
    bool clipboard;    // it publishes the text and reads it back
    DialogScript user; // the user of the one dialog it shows; null when it shows none
    std::string text;
};

void PressOK(DialogUser& u) { u.PressOK(); }

void NameLayers(DialogUser& u)
{
    u.NameColumn(0, "顶深");
    u.NameColumn(1, "底深");
    u.NameColumn(2, "Text1");
    u.PressOK();
}

const Import kImports[] = {
    {"core", "Vorlane.CoreData", "LoadCopy", true, true, nullptr, "1203.5 1204.2 sandstone\n1204.2 1205 mudstone\n"},
    {"lithology", "Vorlane.LithologyData", "LoadCopy", true, true, nullptr, "1200 1210 SS\n1210 1215 SH\n"},
    {"property layers", "Vorlane.PropLayData", "LoadCopy", true, true, nullptr, "top bottom por\n1200 1210 0.12\n"},
    {"samples", "Vorlane.SampleData", "LoadCopy", true, true, nullptr, "1201.5 0.23 cuttings\n1202.5 0.31\n"},
    {"symbols", "Vorlane.SymbolData", "LoadCopy", true, true, nullptr, "1201.5 OIL show\n1203 GAS\n"},
    {"text layers (plain)", "Vorlane.TextLayData", "LoadCopy", true, true, nullptr, "1200 1210 upper\n1210 1230 lower\n"},
    {"forward text", "Vorlane.CurveData", "LoadFwdTxt", false, false, nullptr,
     "STDEP 100\nENDEP 101\nRLEV 0.5\nCURVENAME GR SP\n#DEPTH GR SP\n100 1 2\n100.5 3 4\n101 5 6\n"},
    {"curve LoadCopy", "Vorlane.CurveData", "LoadCopy", false, true, &PressOK, "100 10\n150 11\n"},
    {"discrete LoadCopy", "Vorlane.DiscreteData", "LoadCopy", false, true, &PressOK, "100 0.1\n120 0.2\n"},
    {"curve Load", "Vorlane.CurveData", "Load", false, true, &PressOK, "#DEPTH GR AC\n100 10 200\n150 11 210\n200 12 220\n"},
    {"discrete Load", "Vorlane.DiscreteData", "Load", false, true, &PressOK, "#DEPTH POR SW\n100 0.1 0.5\n120 0.2 0.6\n"},
    {"text layer Load", "Vorlane.TextLayData", "Load", false, true, &NameLayers, "top bottom zone\n10 12 sand\n20 25 shale\n"},
};

// Blank lines up to 8192 bytes: the terminator makes the publication's memory file grow by
// one step, so its block is reallocated.
std::string Padded(const std::string& text)
{
    return text + std::string(8192 - text.size(), '\n');
}

const char kPrevious[] = "the user's own clipboard text\n";

// The clipboard's formats and their data: a text up to its terminator, a kit block up to the
// length its header gives (a global block may be longer than what was put in it).
using ClipboardState = std::map<std::string, std::string>;

class FaultSweep : public InteractiveScenario {
protected:
    ClipboardState Clipboard()
    {
        ClipboardState s;
        for (const std::string& f : host.ClipboardFormatNames()) {
            std::string& bytes = s[f];
            host.ClipboardBytes(f, bytes);
            if (f == "CF_TEXT") {
                bytes = bytes.substr(0, bytes.find('\0'));
            } else if (bytes.size() >= 12) {
                std::uint32_t length = 0;
                std::memcpy(&length, bytes.data() + 8, 4);
                if (length <= bytes.size())
                    bytes.resize(length);
            }
        }
        return s;
    }

    static std::string TextOf(const ClipboardState& s)
    {
        auto it = s.find("CF_TEXT");
        return it == s.end() ? "<none>" : it->second;
    }

    // The previous content on the clipboard, no messages, and the user's answer ready: a
    // script stays queued while its dialog has not opened.
    void Prepare(const Import& im)
    {
        host.PutClipboardText(kPrevious);
        previous = Clipboard();
        host.TakeMessages();
        if (im.user && pendingScripts == 0) {
            host.AnswerNextDialog(im.user);
            ++pendingScripts;
        }
    }

    // One call of the import with the kind's Nth step failing (no fault: fault null);
    // fired says whether it came.
    InvokeOutcome Run(const Import& im, HostObject& o, const std::string& path, const SweptFault* fault, long n)
    {
        Prepare(im);
        std::vector<Value> args{S(path)};
        if (im.named)
            args.push_back(Null());
        return Armed(fault, n, [&] { return o.Call(im.member, kInvokeMethod, args); });
    }

    template <class F>
    InvokeOutcome Armed(const SweptFault* fault, long n, F&& call)
    {
        if (fault) {
            EXPECT_TRUE(host.ArmFault(fault->kind, n)) << fault->what;
        }
        const InvokeOutcome r = call();
        fired = fault && host.DisarmFault();
        pendingScripts -= static_cast<int>(host.TakeShownDialogs().size());
        return r;
    }

    // The failure of a call itself (not the import's FALSE) for a fault that may raise.
    static bool RaisedMemoryExhaustion(const InvokeOutcome& r)
    {
        return r.exceptionText.Find("内存不足") >= 0 || r.exceptionText.Find("8007000E") >= 0;
    }

    ClipboardState previous;
    bool fired = false;
    int pendingScripts = 0;
};

}  // namespace

TEST_F(FaultSweep, EveryFaultOfEveryImportFailsCleanly)
{
    for (const Import& im : kImports) {
        const std::string text = Padded(im.text);
        const std::string path = host.WriteFixture("sweep-import.txt", text);
        auto clean = Create(im.progId);
        const InvokeOutcome ok = Run(im, *clean, path, nullptr, 0);
        ASSERT_TRUE(ok.status == InvokeStatus::Ok && ok.result.AsBool()) << im.what;
        ASSERT_TRUE(host.TakeMessages().empty()) << im.what;
        const ClipboardState result = Clipboard();

        for (const SweptFault& fault : kFaults) {
            if (!host.ArmFault(fault.kind, 0))
                continue;  // a fault this host cannot put in
            host.DisarmFault();
            long n = 1;
            int failed = 0;
            for (;; ++n) {
                const std::string where = std::string(im.what) + ", " + fault.what + " " + std::to_string(n);
                auto o = Create(im.progId);
                const InvokeOutcome r = Run(im, *o, path, &fault, n);
                const ClipboardState now = Clipboard();
                const std::vector<std::string> messages = host.TakeMessages();
                const bool raw = now.size() == 1 && TextOf(now) == text;
                const bool foreign = now.size() == 1 && TextOf(now) == kForeignClipboardText;
                const bool whole = now == previous || now == result || raw || foreign || (fault.mayEmpty && now.empty());
                if (r.status == InvokeStatus::Exception && fault.mayRaise) {
                    EXPECT_TRUE(RaisedMemoryExhaustion(r)) << where << ": " << r.exceptionText.c_str();
                    EXPECT_TRUE(messages.empty()) << where;
                } else if (!fired) {  // the call made fewer than n such steps: the sweep is complete
                    EXPECT_TRUE(r.status == InvokeStatus::Ok && r.result.AsBool()) << where;
                    EXPECT_EQ(now, result) << where;
                    break;
                } else if (r.result.AsBool()) {
                    EXPECT_TRUE(fault.mayPass) << where << ": the fault was lost";
                    EXPECT_EQ(now, result) << where;
                    EXPECT_TRUE(messages.empty()) << where;
                } else {
                    ++failed;
                    ASSERT_EQ(r.status, InvokeStatus::Ok) << where << ": " << r.exceptionText.c_str();
                    ASSERT_EQ(messages.size(), 1u) << where;
                    EXPECT_NE(messages[0].find(fault.message), std::string::npos) << where << ": " << messages[0];
                    const InvokeOutcome copy = o->Call("Copy", kInvokeMethod, {Value::Short(0)});
                    EXPECT_FALSE(copy.status == InvokeStatus::Ok && copy.result.AsBool()) << where << ": objects kept";
                }
                EXPECT_TRUE(whole) << where << ": the clipboard holds part of a hand-over (" << now.size()
                                   << " formats, text \"" << TextOf(now).substr(0, 40) << "\")";
                EXPECT_EQ(host.Leftovers(), "") << where;
                ASSERT_LT(n, 5000) << where << ": no end";
            }
            // The text layer's Load publishes one block of the file's size, never grown.
            const bool grows = std::string(im.member) != "Load" || std::string(im.progId) != "Vorlane.TextLayData";
            if ((im.clipboard || !fault.clipboard) && (grows || fault.kind != FaultKind::MemoryReAlloc)) {
                EXPECT_GT(failed, 0) << im.what << ": no " << fault.what << " made it fail";
            }
        }
    }
    EXPECT_EQ(pendingScripts, 0);
}

// Copy(n): a fault raises the framework's exception to the caller (no message), the clipboard
// keeps what it held or is whole, and the object stays usable.
TEST_F(FaultSweep, EveryFaultOfCopyRaisesAndKeepsTheObject)
{
    for (const Import& im : kImports) {
        auto o = Create(im.progId);
        const std::string path = host.WriteFixture("sweep-copy.txt", im.text);
        ASSERT_TRUE(Run(im, *o, path, nullptr, 0).result.AsBool()) << im.what;
        const InvokeOutcome first = o->Call("Copy", kInvokeMethod, {Value::Short(0)});
        if (!(first.status == InvokeStatus::Ok && first.result.AsBool()))
            continue;  // the import keeps no objects
        const ClipboardState copied = Clipboard();

        for (const SweptFault& fault : kFaults) {
            if (!fault.inCopy || !host.ArmFault(fault.kind, 0))
                continue;
            host.DisarmFault();
            long n = 1;
            for (;; ++n) {
                const std::string where = std::string(im.what) + ", Copy, " + fault.what + " " + std::to_string(n);
                host.PutClipboardText(kPrevious);
                previous = Clipboard();
                host.TakeMessages();
                const InvokeOutcome r =
                    Armed(&fault, n, [&] { return o->Call("Copy", kInvokeMethod, {Value::Short(0)}); });
                const ClipboardState now = Clipboard();
                EXPECT_TRUE(host.TakeMessages().empty()) << where << ": Copy shows no message";
                if (!fired) {
                    EXPECT_EQ(r.status, InvokeStatus::Ok) << where;
                    EXPECT_EQ(now, copied) << where;
                    break;
                }
                EXPECT_EQ(r.status, InvokeStatus::Exception) << where;
                if (fault.mayRaise) {
                    EXPECT_TRUE(RaisedMemoryExhaustion(r)) << where << ": " << r.exceptionText.c_str();
                } else {
                    EXPECT_GE(r.exceptionText.Find(fault.message), 0) << where << ": " << r.exceptionText.c_str();
                }
                EXPECT_TRUE(now == previous || (fault.mayEmpty && now.empty())) << where;
                EXPECT_EQ(host.Leftovers(), "") << where;
                ASSERT_LT(n, 100) << where << ": no end";
            }
            EXPECT_GT(n, 1) << im.what << ": Copy reached no " << fault.what;
        }
        host.ClearClipboard();
        EXPECT_TRUE(Method(*o, "Copy", {Value::Short(0)})) << im.what << ": the object stays usable";
        EXPECT_EQ(Clipboard(), copied) << im.what;
    }
    EXPECT_EQ(pendingScripts, 0);
}

// A file that another program cuts, or grows inside its last line, as an import reads it:
// FALSE, one message naming the file that says it changed while being read, nothing
// published (the clipboard as it was) and no dialog.
TEST_F(FaultSweep, AFileChangedWhileReadImportsNothing)
{
    const struct {
        FaultKind kind;
        const char* what;
        std::string (*text)(const std::string&);
    } changes[] = {
        {FaultKind::FileCut, "cut", [](const std::string& t) { return Padded(t); }},
        {FaultKind::FileGrown, "grown", [](const std::string& t) { return t + "1300 1310 ad"; }},  // its last line not ended yet
    };
    for (const Import& im : kImports) {
        Import quiet = im;
        quiet.user = nullptr;  // no dialog may open: one would be cancelled
        for (const auto& change : changes) {
            const std::string where = std::string(im.what) + ", " + change.what;
            const std::string path = host.WriteFixture("changed-while-read.txt", change.text(im.text));
            const SweptFault fault{change.kind, change.what, "", false, false, false, false, false};
            auto o = Create(im.progId);
            const InvokeOutcome r = Run(quiet, *o, path, &fault, 1);
            EXPECT_TRUE(fired) << where << ": the file was not read";
            ASSERT_EQ(r.status, InvokeStatus::Ok) << where;
            EXPECT_FALSE(r.result.AsBool()) << where;
            const std::vector<std::string> messages = host.TakeMessages();
            ASSERT_EQ(messages.size(), 1u) << where;
            EXPECT_NE(messages[0].find("“" + host.PathAsShown(path) + "”在读取期间被另一个程序更改"), std::string::npos)
                << where << ": " << messages[0];
            EXPECT_EQ(Clipboard(), previous) << where << ": nothing published";
            EXPECT_EQ(host.Leftovers(), "") << where;
        }
    }
    EXPECT_EQ(pendingScripts, 0) << "no dialog opened";
}

}  // namespace vorlane::test
