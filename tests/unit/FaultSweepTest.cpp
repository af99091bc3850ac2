// Fault sweeps over every import and Copy(n): the Nth checked allocation, heap allocation, lock,
// reallocation, clipboard open or clipboard set fails (or another program replaces the
// clipboard before the Nth open), for every N the call reaches. Each fault gives FALSE and one
// message (Copy: the exception and no message), leaves no block, key, open clipboard or wait
// cursor behind, and the clipboard holds its previous content, the raw text, or the import's
// whole result; never a part of one.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

#include "automation/AutomationObject.h"
#include "platform/Sys.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

constexpr int kGrid = 8006;
const char kPrevious[] = "the user's own clipboard text\n";

// Named after the process: test runs of other checkouts share the temporary folder.
std::string Fixture(const std::string& name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + "vorlane-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::unique_ptr<AutomationObject> Make(const char* progId) { return FindClassByProgId(progId)->create(); }

InvokeOutcome Call(AutomationObject& o, const char* member, const std::vector<Value>& args)
{
    return Invoke(o, *FindMember(o.GetMemberTable(), member), kInvokeMethod, args);
}

// Copy(n) of an object that has it; false for the plain loaders, which keep nothing.
bool CopyOf(AutomationObject& o, short n)
{
    const MemberInfo* copy = FindMember(o.GetMemberTable(), "Copy");
    return copy && Invoke(o, *copy, kInvokeMethod, {Value::Short(n)}).result.AsBool();
}

// The clipboard's formats and bytes.
using ClipboardState = std::map<unsigned, std::string>;

ClipboardState Clipboard()
{
    ClipboardState state;
    for (unsigned f : headless::ClipboardFormats())
        headless::ClipboardBytes(f, state[f]);
    return state;
}

std::string TextOf(const ClipboardState& s)
{
    auto it = s.find(sys::kCfText);
    if (it == s.end())
        return "<none>";
    return it->second.substr(0, it->second.find('\0'));
}

struct Import {
    const char* what;
    const char* progId;
    const char* member;
    bool named;
    bool clipboard;  // it publishes the text and reads it back
    std::string text;
    std::function<void(headless::DialogUser&)> user;  // null: the import shows no dialog
};

const std::string kCurve = "#DEPTH GR AC\n100 10 200\n150 11 210\n200 12 220\n";
const std::string kDiscrete = "#DEPTH POR SW\n100 0.1 0.5\n120 0.2 0.6\n";
const std::string kLayers = "top bottom zone\n10 12 sand\n20 25 shale\n";
const std::string kForward =
    "STDEP 100\nENDEP 101\nRLEV 0.5\nCURVENAME GR SP\n#DEPTH GR SP\n100 1 2\n100.5 3 4\n101 5 6\n";

void PressOK(headless::DialogUser& u) { u.PressOK(); }

const Import kImports[] = {
    {"core", "Vorlane.CoreData", "LoadCopy", true, true, "1203.5 1204.2 sandstone\n1204.2 1205 mudstone\n", nullptr},
    {"lithology", "Vorlane.LithologyData", "LoadCopy", true, true, "1200 1210 SS\n1210 1215 SH\n", nullptr},
    {"property layers", "Vorlane.PropLayData", "LoadCopy", true, true, "top bottom por\n1200 1210 0.12\n", nullptr},
    {"samples", "Vorlane.SampleData", "LoadCopy", true, true, "1201.5 0.23 cuttings\n1202.5 0.31\n", nullptr},
    {"symbols", "Vorlane.SymbolData", "LoadCopy", true, true, "1201.5 OIL show\n1203 GAS\n", nullptr},
    {"text layers (plain)", "Vorlane.TextLayData", "LoadCopy", true, true, "1200 1210 upper\n1210 1230 lower\n", nullptr},
    {"forward text", "Vorlane.CurveData", "LoadFwdTxt", false, false, kForward, nullptr},
    {"curve LoadCopy", "Vorlane.CurveData", "LoadCopy", false, true, "100 10\n150 11\n", &PressOK},
    {"discrete LoadCopy", "Vorlane.DiscreteData", "LoadCopy", false, true, "100 0.1\n120 0.2\n", &PressOK},
    {"curve Load", "Vorlane.CurveData", "Load", false, true, kCurve, &PressOK},
    {"discrete Load", "Vorlane.DiscreteData", "Load", false, true, kDiscrete, &PressOK},
    {"text layer Load", "Vorlane.TextLayData", "Load", false, true, kLayers,
     [](headless::DialogUser& u) {
         u.NameColumn(kGrid, 0, "顶深");
         u.NameColumn(kGrid, 1, "底深");
         u.NameColumn(kGrid, 2, "Text1");
         u.PressOK();
     }},
};

// One fault kind: how it is armed for the Nth event, whether it is still pending afterwards,
// and what its message says.
struct FaultKind {
    const char* what;
    long headless::Faults::*counter;
    const char* message;
    bool clipboard;  // a fault of the clipboard or its blocks, which only the imports that use it reach
    bool mayPass;    // the import may succeed although it fired (it replaces what replaced it)
    bool mayEmpty;   // it may leave the clipboard empty (a hand-over refused part way)
};

const FaultKind kKinds[] = {
    {"allocation", &headless::Faults::failAllocationAt, "内存不足", false, false, false},
    {"reallocation", &headless::Faults::failReAllocAt, "内存不足", true, false, false},
    {"lock", &headless::Faults::failLockAt, "内存不足", true, false, false},
    {"clipboard busy", &headless::Faults::busyAtOpen, "剪贴板", true, false, false},
    {"clipboard set", &headless::Faults::failSetAt, "剪贴板", true, false, true},
    {"clipboard replaced", &headless::Faults::replacedAtOpen, "替换", true, true, false},
    {"heap", &headless::Faults::failHeapAt, "内存不足", false, false, false},
};

class FaultSweep : public ::testing::Test {
protected:
    // Runs the import once on a clean back end with the previous text on the clipboard.
    InvokeOutcome Run(const Import& im, const std::string& path, const FaultKind* kind, long n,
                      AutomationObject& o)
    {
        headless::Reset();
        headless::PutClipboardText(kPrevious);
        previous = Clipboard();
        if (im.user)
            headless::PushDialogScript(im.user);
        std::vector<Value> args{Value::String(path)};
        if (im.named)
            args.push_back(Value::String(nullptr));
        return Armed(kind, n, [&] { return Call(o, im.member, args); });
    }

    // Runs call with the kind's Nth event failing, then disarms it; fired says whether it came.
    template <class F>
    InvokeOutcome Armed(const FaultKind* kind, long n, F&& call)
    {
        if (!kind)
            return call();
        headless::GetFaults().*(kind->counter) = n;
        InvokeOutcome r = call();
        fired = headless::GetFaults().*(kind->counter) == 0;
        headless::GetFaults().*(kind->counter) = 0;
        return r;
    }

    // Nothing of the call is left behind.
    void ExpectNothingHeld(const std::string& where)
    {
        EXPECT_EQ(headless::LiveBlocks(), headless::ClipboardBlocks()) << where << ": a block leaked";
        EXPECT_EQ(headless::WaitCursorDepth(), 0) << where;
        EXPECT_EQ(headless::OpenRegistryKeys(), 0u) << where;
        EXPECT_TRUE(sys::ClipboardOpen()) << where << ": the clipboard was left open";
        sys::ClipboardClose();
    }

    ClipboardState previous;
    bool fired = false;
};

}  // namespace

TEST_F(FaultSweep, EveryFaultOfEveryImportFailsCleanly)
{
    for (const Import& im : kImports) {
        // Blank lines up to 8192 bytes: the terminator makes the publication's memory file
        // grow by one step, so its block is reallocated.
        const std::string text = im.text + std::string(8192 - im.text.size(), '\n');
        const std::string path = Fixture("sweep-import.txt", text);
        auto clean = Make(im.progId);
        const InvokeOutcome ok = Run(im, path, nullptr, 0, *clean);
        ASSERT_TRUE(ok.status == InvokeStatus::Ok && ok.result.AsBool()) << im.what;
        ASSERT_TRUE(headless::Messages().empty()) << im.what;
        const ClipboardState result = Clipboard();

        for (const FaultKind& kind : kKinds) {
            long n = 1;
            int failed = 0;
            for (;; ++n) {
                const std::string where = std::string(im.what) + ", " + kind.what + " " + std::to_string(n);
                auto o = Make(im.progId);
                const InvokeOutcome r = Run(im, path, &kind, n, *o);
                const ClipboardState now = Clipboard();
                if (r.status == InvokeStatus::Exception && kind.counter == &headless::Faults::failHeapAt) {
                    // memory ran out in the automation layer itself, around the import
                    EXPECT_GE(r.exceptionText.Find(kind.message), 0) << where;
                    EXPECT_TRUE(headless::Messages().empty()) << where;
                    ExpectNothingHeld(where);
                    continue;
                }
                ASSERT_EQ(r.status, InvokeStatus::Ok) << where;
                if (!fired) {  // the call made fewer than n such steps: the sweep is complete
                    EXPECT_TRUE(r.result.AsBool()) << where;
                    EXPECT_EQ(now, result) << where;
                    break;
                }
                if (r.result.AsBool()) {
                    EXPECT_TRUE(kind.mayPass) << where << ": the fault was lost";
                    EXPECT_EQ(now, result) << where;
                    EXPECT_TRUE(headless::Messages().empty()) << where;
                } else {
                    ++failed;
                    ASSERT_EQ(headless::Messages().size(), 1u) << where;
                    EXPECT_NE(headless::Messages()[0].text.find(kind.message), std::string::npos)
                        << where << ": " << headless::Messages()[0].text;
                    const bool raw = now.size() == 1 && TextOf(now) == text;
                    const bool foreign = now.size() == 1 && TextOf(now) == headless::kForeignText;
                    EXPECT_TRUE(now == previous || now == result || raw || foreign || (kind.mayEmpty && now.empty()))
                        << where << ": the clipboard holds part of a hand-over (" << now.size()
                        << " formats, text \"" << TextOf(now) << "\")";
                    EXPECT_FALSE(CopyOf(*o, 0)) << where << ": objects kept";
                }
                ExpectNothingHeld(where);
                ASSERT_LT(n, 5000) << where << ": no end";
            }
            // The text layer's Load publishes one block of the file's size, never grown.
            const bool grows = std::string(im.member) != "Load" || std::string(im.progId) != "Vorlane.TextLayData";
            if ((im.clipboard || !kind.clipboard) && (grows || kind.counter != &headless::Faults::failReAllocAt)) {
                EXPECT_GT(failed, 0) << im.what << ": no " << kind.what << " made it fail";
            }
        }
    }
}

// Copy(n) through the automation layer: a fault raises the framework's exception to the caller
// (no message), the clipboard keeps what it held or is whole, and the object stays usable.
TEST_F(FaultSweep, EveryFaultOfCopyRaisesAndKeepsTheObject)
{
    for (const Import& im : kImports) {
        auto o = Make(im.progId);
        const std::string path = Fixture("sweep-copy.txt", im.text);
        ASSERT_TRUE(Run(im, path, nullptr, 0, *o).result.AsBool()) << im.what;
        if (!CopyOf(*o, 0))
            continue;  // the import keeps no objects
        const ClipboardState copied = Clipboard();

        for (const FaultKind& kind : kKinds) {
            if (kind.counter == &headless::Faults::replacedAtOpen || kind.counter == &headless::Faults::failReAllocAt)
                continue;  // Copy reads nothing back and grows no block
            long n = 1;
            for (;; ++n) {
                const std::string where = std::string(im.what) + ", Copy, " + kind.what + " " + std::to_string(n);
                headless::Reset();
                headless::PutClipboardText(kPrevious);
                previous = Clipboard();
                const std::vector<Value> args{Value::Short(0)};
                const InvokeOutcome r = Armed(&kind, n, [&] { return Call(*o, "Copy", args); });
                const ClipboardState now = Clipboard();
                EXPECT_TRUE(headless::Messages().empty()) << where << ": Copy shows no message";
                if (!fired) {
                    EXPECT_EQ(r.status, InvokeStatus::Ok) << where;
                    EXPECT_EQ(now, copied) << where;
                    break;
                }
                EXPECT_EQ(r.status, InvokeStatus::Exception) << where;
                EXPECT_GE(r.exceptionText.Find(kind.message), 0) << where << ": " << r.exceptionText.c_str();
                EXPECT_TRUE(now == previous || (kind.mayEmpty && now.empty())) << where;
                ExpectNothingHeld(where);
                ASSERT_LT(n, 100) << where << ": no end";
            }
            EXPECT_GT(n, 1) << im.what << ": Copy reached no " << kind.what;
        }
        headless::Reset();
        EXPECT_TRUE(CopyOf(*o, 0)) << im.what << ": the object stays usable";
        EXPECT_EQ(Clipboard(), copied) << im.what;
    }
}
