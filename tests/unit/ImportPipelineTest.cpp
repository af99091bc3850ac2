// The import pipeline on the headless back end: the wait cursor, failures driven by faults,
// and nothing left behind on any path.
#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "automation/AutomationObject.h"
#include "automation/ImportBoundary.h"
#include "automation/ImportServerApp.h"
#include "automation/RawText.h"
#include "text/FileText.h"
#include "platform/headless/Headless.h"
#include "tests/unit/TempFolder.h"

using namespace vorlane;

namespace {

// Named after the process: test runs of other checkouts share the temporary folder.
std::string Fixture(const std::string& name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + "vorlane-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool Call(AutomationObject& o, const char* member, std::vector<Value> args)
{
    const InvokeOutcome r = Invoke(o, *FindMember(o.GetMemberTable(), member), kInvokeMethod, args);
    EXPECT_EQ(r.status, InvokeStatus::Ok) << member;
    return r.result.AsBool();
}

std::unique_ptr<AutomationObject> Make(const char* progId) { return FindClassByProgId(progId)->create(); }

const std::string kCore = "1203.5 1204.2 sandstone\n1204.2 1205 mudstone\n";

struct FaultCase {
    const char* what;
    void (*arm)(const std::string& path);
    const char* expectedText;  // part of the message box
};

const FaultCase kFaults[] = {
    {"missing file", [](const std::string&) {}, "找不到文件"},
    {"unreadable file", [](const std::string& p) { headless::FailAlways(headless::Fault::FileRead, p); }, "硬件"},
    {"file too large", [](const std::string& p) { headless::FailAlways(headless::Fault::FileHuge, p); }, "太大"},
    {"seek fails", [](const std::string& p) { headless::FailAlways(headless::Fault::FileSeek, p); }, "定位失败"},
    {"length unknown", [](const std::string& p) { headless::FailAlways(headless::Fault::FileLength, p); }, "硬件"},
    {"memory exhausted", [](const std::string&) { headless::FailAt(headless::Fault::Allocation, 1); }, "内存不足"},
    {"memory exhausted later", [](const std::string&) { headless::FailAt(headless::Fault::Allocation, 2); }, "内存不足"},
    {"clipboard held", [](const std::string&) { headless::FailAlways(headless::Fault::ClipboardBusy); }, "剪贴板"},
    {"text not convertible",
     [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "\xEF\xBB\xBF#DEPTH A\n" << kCore;  // UTF-8 with a mark
         headless::FailAlways(headless::Fault::TextConversion);
     },
     "无法转换"},
};

// Every member that reads a file.
struct Loader { const char* progId; const char* member; bool named; };
const Loader kLoaders[] = {
    {"Vorlane.CoreData", "LoadCopy", true}, {"Vorlane.TextLayData", "LoadCopy", true},
    {"Vorlane.CurveData", "LoadFwdTxt", false}, {"Vorlane.CurveData", "LoadCopy", false},
    {"Vorlane.DiscreteData", "LoadCopy", false}, {"Vorlane.TextLayData", "Load", false},
    {"Vorlane.CurveData", "Load", false}, {"Vorlane.DiscreteData", "Load", false},
};

std::vector<Value> ArgumentsFor(const Loader& l, const std::string& path)
{
    std::vector<Value> args{Value::Path(path)};
    if (l.named)
        args.push_back(Value::String(nullptr));
    return args;
}

}  // namespace

TEST(ImportPipelineTest, EveryFailureIsReportedOnceReturnsFalseAndLeavesNothing)
{
    const test::TempFolder folder;
    for (const Loader& l : kLoaders) {
        for (const FaultCase& f : kFaults) {
            const std::string fault = f.what, member = l.member;
            if (fault == "memory exhausted later" && member != "LoadCopy")
                continue;  // only LoadCopy makes a second checked allocation (text, then block)
            if (fault == "clipboard held" && member == "LoadFwdTxt")
                continue;  // it leaves the clipboard alone
            headless::Reset();
            const bool missing = std::string(f.what) == "missing file";
            const std::string path = missing ? folder.Path("absent.txt") : Fixture("f.txt", "#DEPTH A\n" + kCore);
            f.arm(path);
            auto o = Make(l.progId);
            EXPECT_FALSE(Call(*o, l.member, ArgumentsFor(l, path))) << l.progId << "." << l.member << ": " << f.what;
            ASSERT_EQ(headless::Messages().size(), 1u) << l.progId << "." << l.member << ": " << f.what;
            EXPECT_NE(headless::Messages()[0].text.find(f.expectedText), std::string::npos)
                << l.progId << "." << l.member << ": " << headless::Messages()[0].text;
            EXPECT_EQ(headless::WaitCursorDepth(), 0) << f.what;
            EXPECT_GT(headless::WaitCursorBegins(), 0) << f.what;
            // Every block still alive is one the clipboard owns (the raw text, when it got there).
            EXPECT_EQ(headless::LiveBlocks(), headless::ClipboardBlocks())
                << l.progId << "." << l.member << ": " << f.what;
            headless::DisarmAll();
        }
    }
}

// A file another program changes while an import reads it: FALSE and one message that names
// the file and says so, nothing published, nothing imported. A file grown past a whole last
// line was read whole as it stood when the reading began: that is imported (the dialog of a
// Load is cancelled here, without a message).
TEST(ImportPipelineTest, AFileChangedWhileReadImportsNothing)
{
    struct Change { const char* what; headless::Fault fault; const char* tail; bool imports; };
    const Change changes[] = {
        {"cut to half", headless::Fault::FileCut, "", false},
        {"grown inside its last line", headless::Fault::FileGrown, "1205 1206 mud", false},
        {"grown after a whole last line", headless::Fault::FileGrown, "", true},
    };
    for (const Loader& l : kLoaders) {
        for (const Change& c : changes) {
            const std::string where = std::string(l.progId) + "." + l.member + ": " + c.what;
            headless::Reset();
            const std::string path = Fixture("changed.txt", "#DEPTH A\n" + kCore + c.tail);
            headless::FailAt(c.fault, 1);
            auto o = Make(l.progId);
            const bool ok = Call(*o, l.member, ArgumentsFor(l, path));
            EXPECT_TRUE(headless::Disarm(c.fault)) << where << ": the file was not read";
            if (c.imports) {
                EXPECT_TRUE(headless::Messages().empty()) << where;
                EXPECT_EQ(ok, std::string(l.member) != "Load") << where;
                continue;
            }
            EXPECT_FALSE(ok) << where;
            ASSERT_EQ(headless::Messages().size(), 1u) << where;
            EXPECT_NE(headless::Messages()[0].text.find("“" + path + "”在读取期间被另一个程序更改"), std::string::npos)
                << where << ": " << headless::Messages()[0].text;
            EXPECT_TRUE(headless::ClipboardFormats().empty()) << where << ": nothing published";
            EXPECT_TRUE(headless::ShownDialogs().empty()) << where << ": no dialog";
            EXPECT_EQ(headless::LiveBlocks(), 0u) << where;
        }
    }
}

// A large file is read in parts side by side: the block holds its bytes in order, a byte that
// needs decoding in the last part alone has the whole text decoded, and a part that cannot be
// read ends a paste import as an unreadable file does, before the dialog and with nothing
// published.
TEST(ImportPipelineTest, ALargeFileIsReadInParts)
{
    std::string text = "#DEPTH A\n";
    for (int i = 0; text.size() < (9u << 20); ++i)
        text += std::to_string(1000 + i) + " " + std::to_string(i % 977) + "\n";
    std::string zero = text;
    zero[zero.size() - 3] = '\0';
    CString decoded(zero);
    ASSERT_TRUE(DecodeFileText(decoded));
    for (const auto& [bytes, want] : {std::pair{text, text}, std::pair{zero, decoded.str()}}) {
        headless::Reset();
        CFile file;
        ASSERT_TRUE(file.Open(Fixture("big.txt", bytes).c_str(), CFile::modeRead));
        RawTextPublication publication;
        ASSERT_EQ(ReadFileIntoPublication(file, publication), want.size());
        EXPECT_TRUE(std::string(publication.MemFile().Data(), want.size()) == want);
        EXPECT_FALSE(file.IsOpen());
    }
    for (const char* progId : {"Vorlane.CurveData", "Vorlane.DiscreteData"}) {
        headless::Reset();
        const std::string path = Fixture("big.txt", text);
        headless::FailAlways(headless::Fault::FileRead, path);
        headless::Faults(headless::Fault::FileRead).from = text.size() - 10;  // in the last part only
        auto o = Make(progId);
        EXPECT_FALSE(Call(*o, "Load", {Value::String(path)})) << progId;
        ASSERT_EQ(headless::Messages().size(), 1u) << progId;
        EXPECT_NE(headless::Messages()[0].text.find("硬件"), std::string::npos) << headless::Messages()[0].text;
        EXPECT_TRUE(headless::ShownDialogs().empty()) << progId;
        EXPECT_EQ(headless::LiveBlocks(), 0u) << progId;
        EXPECT_EQ(headless::WaitCursorDepth(), 0) << progId;
        headless::DisarmAll();
    }
}

TEST(ImportPipelineTest, ObjectsStayUsableAfterAFailure)
{
    auto o = Make("Vorlane.CoreData");
    const std::string path = Fixture("core.txt", kCore);
    headless::FailAt(headless::Fault::Allocation, 1);
    EXPECT_FALSE(Call(*o, "LoadCopy", {Value::String(path), Value::String(nullptr)}));
    EXPECT_TRUE(Call(*o, "LoadCopy", {Value::String(path), Value::String(nullptr)}));
    EXPECT_EQ(headless::ClipboardBlocks(), 2u);  // the kit's format and its text rendering
    EXPECT_EQ(headless::WaitCursorDepth(), 0);
}

// A data name the host wrote with a character the code page lacks comes in with "?" for it
// and marked inexact: it is refused with a message naming it, before the file is read.
TEST(ImportPipelineTest, AnInexactDataNameIsRefused)
{
    const std::string path = Fixture("core.txt", kCore);
    for (const char* progId : {"Vorlane.CoreData", "Vorlane.TextLayData"}) {
        headless::Reset();
        auto o = Make(progId);
        EXPECT_FALSE(Call(*o, "LoadCopy", {Value::Path(path), Value::String("T?ne").MarkInexact()})) << progId;
        ASSERT_EQ(headless::Messages().size(), 1u) << progId;
        EXPECT_NE(headless::Messages()[0].text.find("数据名“T?ne”"), std::string::npos) << headless::Messages()[0].text;
        EXPECT_TRUE(headless::ClipboardFormats().empty()) << "nothing read, nothing published";
        EXPECT_TRUE(Call(*o, "LoadCopy", {Value::Path(path), Value::String("T?ne")})) << "an exact \"?\" is a name";
    }
}

TEST(ImportPipelineTest, TheRawTextStaysWhenTheKitCannotCopy)
{
    // The clipboard is taken by the publication, then memory runs out in the kit's copy:
    // the raw text stays on the clipboard, as the user can still paste it. The Nth allocation
    // fails, for each N until the call succeeds: once a failure left the text, every later
    // one must too, and some must.
    auto o = Make("Vorlane.CoreData");
    const std::string path = Fixture("core.txt", kCore);
    long firstKept = 0;
    for (long n = 1; n < 12; ++n) {
        headless::Reset();
        headless::FailAt(headless::Fault::Allocation, n);
        if (Call(*o, "LoadCopy", {Value::String(path), Value::String(nullptr)}))
            break;  // the fault came after the last allocation
        std::string text;
        const bool kept = headless::ClipboardBytes(sys::kCfText, text);
        if (kept && !firstKept)
            firstKept = n;
        if (firstKept) {
            EXPECT_TRUE(kept) << n;
            EXPECT_EQ(text.substr(0, kCore.size()), kCore) << n;
        }
        EXPECT_EQ(headless::WaitCursorDepth(), 0);
    }
    EXPECT_GT(firstKept, 0) << "no failure came after the publication";
}

TEST(ImportPipelineTest, ModuleStartUpFailureIsReportedWithItsString)
{
    CImportServerApp app;
    headless::FailAlways(headless::Fault::Sockets);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_FALSE(app.InitInstance());  // runs once
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, "Windows 通信端口初始化失败。");
    CImportServerApp ok;
    headless::Disarm(headless::Fault::Sockets);
    EXPECT_TRUE(ok.InitInstance());
}

TEST(ImportPipelineTest, StandardExceptionsAreReportedAtTheBoundaryAndGiveFalse)
{
    struct Case {
        const char* what;
        void (*raise)();
        const char* expectedText;
    };
    const Case cases[] = {
        {"length_error", [] { throw std::length_error("basic_string::_M_replace_aux"); }, "内存不足。"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "内存不足。"},
        {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, "内存不足。"},
        {"out_of_range", [] { throw std::out_of_range("vector::at"); }, "发生意外错误。"},
    };
    for (const Case& c : cases) {
        headless::Reset();
        CCmdTarget target;
        bool bodyRan = false;
        EXPECT_FALSE(RunImport(target, [&] { bodyRan = true; c.raise(); return true; })) << c.what;
        EXPECT_TRUE(bodyRan);
        ASSERT_EQ(headless::Messages().size(), 1u) << c.what;
        EXPECT_EQ(headless::Messages()[0].text, c.expectedText) << c.what;
        EXPECT_EQ(headless::WaitCursorDepth(), 0) << c.what;
        EXPECT_EQ(headless::WaitCursorBegins(), 1) << c.what;
    }
}
