// The automation surface as a host sees it: creation by ProgID, members by name and DISPID,
// fresh-object state, Copy bounds, the count and LoadNext properties.
#include <algorithm>

#include "kit/KitFormat.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// Checks the automation classes through the Host interface alone, so the cases depend on no
// particular host. The tables list the ProgIDs and the members expected at each DISPID, and the
// tests walk them with new objects, by name and by number. The later import test goes further and
// tells the methods apart by what they do: the dialog they open, or the layer they put on the
// clipboard.
const char* const kProgIds[] = {
    "Vorlane.CoreData", "Vorlane.CurveData", "Vorlane.DiscreteData", "Vorlane.LithologyData",
    "Vorlane.PropLayData", "Vorlane.SampleData", "Vorlane.SymbolData", "Vorlane.TextLayData",
};

// One expected pairing: within the class progId, calling dispid and calling name must reach the
// same member.
struct DispidRow {
    const char* progId;
    long dispid;
    const char* name;
};

// Every member of every class at its DISPID.
const DispidRow kDispids[] = {
    {"Vorlane.CoreData", 1, "LoadCopy"},
    {"Vorlane.CurveData", 1, "LoadNext"}, {"Vorlane.CurveData", 2, "CopyCvrNum"},
    {"Vorlane.CurveData", 3, "Load"}, {"Vorlane.CurveData", 4, "Copy"},
    {"Vorlane.CurveData", 5, "LoadCopy"}, {"Vorlane.CurveData", 6, "LoadFwdTxt"},
    {"Vorlane.DiscreteData", 1, "LoadNext"}, {"Vorlane.DiscreteData", 2, "CopyColNum"},
    {"Vorlane.DiscreteData", 3, "Load"}, {"Vorlane.DiscreteData", 4, "Copy"},
    {"Vorlane.DiscreteData", 5, "LoadCopy"},
    {"Vorlane.LithologyData", 1, "LoadCopy"}, {"Vorlane.PropLayData", 1, "LoadCopy"},
    {"Vorlane.SampleData", 1, "LoadCopy"}, {"Vorlane.SymbolData", 1, "LoadCopy"},
    {"Vorlane.TextLayData", 1, "CopyColNum"}, {"Vorlane.TextLayData", 2, "LoadCopy"},
    {"Vorlane.TextLayData", 3, "Load"}, {"Vorlane.TextLayData", 4, "Copy"},
};

}  // namespace

class AutomationScenario : public Scenario {};

TEST_F(AutomationScenario, EveryProgIdCreatesAnObject)
{
    for (const char* progId : kProgIds)
        EXPECT_TRUE(host.Create(progId)) << progId;
    // An unknown ProgID gives a null object, not an exception.
    EXPECT_FALSE(host.Create("Vorlane.NoSuchData"));
}

TEST_F(AutomationScenario, FreshObjectsReadZeroAndFalse)
{
    // hasLoadNext is false for TextLayData, which has no such member in kDispids, so reading it
    // there would test nothing.
    struct Row { const char* progId; const char* count; bool hasLoadNext; };
    const Row rows[] = {
        {"Vorlane.CurveData", "CopyCvrNum", true},
        {"Vorlane.DiscreteData", "CopyColNum", true},
        {"Vorlane.TextLayData", "CopyColNum", false},
    };
    for (const Row& r : rows) {
        auto o = Create(r.progId);
        const Value count = Get(*o, r.count);
        // The type is checked apart from the value, so a zero of another type fails too.
        EXPECT_EQ(count.Type(), VarType::Short) << r.progId;
        EXPECT_EQ(count.AsShort(), 0) << r.progId;
        if (r.hasLoadNext) {
            EXPECT_FALSE(Get(*o, "LoadNext").AsBool()) << r.progId;
        }
        // Nothing is loaded yet, so even index 0 lies past the end; -1 tries the lower bound.
        EXPECT_FALSE(Method(*o, "Copy", {Value::Short(0)})) << r.progId;
        EXPECT_FALSE(Method(*o, "Copy", {Value::Short(-1)})) << r.progId;
    }
}

TEST_F(AutomationScenario, CountWritesAreAcceptedAndIgnored)
{
    auto curve = Create("Vorlane.CurveData");
    // 7 differs from the fresh count of 0, so a write that was stored would show in the next read.
    Put(*curve, "CopyCvrNum", Value::Short(7));
    EXPECT_EQ(Get(*curve, "CopyCvrNum").AsShort(), 0);
    auto text = Create("Vorlane.TextLayData");
    Put(*text, "CopyColNum", Value::Short(7));
    EXPECT_EQ(Get(*text, "CopyColNum").AsShort(), 0);
}

TEST_F(AutomationScenario, LoadNextRoundTrips)
{
    for (const char* progId : {"Vorlane.CurveData", "Vorlane.DiscreteData"}) {
        auto o = Create(progId);
        // True goes first because false is the fresh state: a write that did nothing would pass a
        // test of false alone.
        Put(*o, "LoadNext", Value::Bool(true));
        EXPECT_TRUE(Get(*o, "LoadNext").AsBool()) << progId;
        Put(*o, "LoadNext", Value::Bool(false));
        EXPECT_FALSE(Get(*o, "LoadNext").AsBool()) << progId;
    }
}

TEST_F(AutomationScenario, MembersAnswerAtTheirDispids)
{
    // A property read by DISPID gives what the same read by name gives; a method called by
    // DISPID with the wrong argument count says so, which shows the DISPID reached it.
    for (const DispidRow& r : kDispids) {
        auto o = Create(r.progId);
        // Both flags are passed so that one form of call serves the rows that are methods and
        // those that are properties.
        const InvokeOutcome byName = o->Call(r.name, kInvokeMethod | kInvokePropertyGet, {});
        const InvokeOutcome byId = o->CallId(r.dispid, kInvokeMethod | kInvokePropertyGet, {});
        EXPECT_EQ(byName.status, byId.status) << r.progId << " " << r.name;
        EXPECT_EQ(byName.result.Type(), byId.result.Type()) << r.progId << " " << r.name;
        // Two calls that both failed to find the member would also have equal statuses, so that
        // case is ruled out here.
        EXPECT_NE(byId.status, InvokeStatus::UnknownMember) << r.progId << " " << r.dispid;
    }
    auto curve = Create("Vorlane.CurveData");
    EXPECT_FALSE(curve->CallId(4, kInvokeMethod, {Value::Short(0)}).result.AsBool());  // Copy
    auto text = Create("Vorlane.TextLayData");
    EXPECT_EQ(text->CallId(1, kInvokePropertyGet, {}).result.Type(), VarType::Short);  // CopyColNum
}

TEST_F(AutomationScenario, NamesMatchInAnyCaseAndUnknownOnesAreRefused)
{
    auto o = Create("Vorlane.CurveData");
    EXPECT_EQ(o->Call("copycvrnum", kInvokePropertyGet, {}).status, InvokeStatus::Ok);
    EXPECT_EQ(o->Call("LOADNEXT", kInvokePropertyGet, {}).status, InvokeStatus::Ok);
    EXPECT_EQ(o->Call("Paste", kInvokeMethod, {}).status, InvokeStatus::UnknownMember);
    // The highest DISPID of CurveData in kDispids is 6, so 7 is the first number past its members.
    EXPECT_EQ(o->CallId(7, kInvokeMethod, {}).status, InvokeStatus::UnknownMember);
    // A wrong argument count is reported as such, apart from an unknown name: Copy was found but
    // got no index.
    EXPECT_EQ(o->Call("Copy", kInvokeMethod, {}).status, InvokeStatus::BadParamCount);
}

// The import methods of one class take the same arguments, so a member table that mixed
// them up would still answer every call: each must run its own import, by name and by DISPID.
class MemberImportScenario : public InteractiveScenario {};

TEST_F(MemberImportScenario, EachImportMethodRunsItsOwnImport)
{
    struct Row {
        const char* progId;
        const char* name;
        long dispid;
        bool named;       // LoadCopy(file, name)
        unsigned dialog;  // the dialog it shows, 0 for none
        const char* text;
    };
    const char kPairs[] = "1200 0.5\n1210 0.7\n";
    const char kLayers[] = "1200 1210 sand\n1210 1230 clay\n";
    const Row rows[] = {
        {"Vorlane.CurveData", "Load", 3, false, IDD_CURVE_PASTE, kPairs},
        {"Vorlane.CurveData", "LoadCopy", 5, false, IDD_DATA_NAME, kPairs},
        {"Vorlane.DiscreteData", "Load", 3, false, IDD_DISCRETE_PASTE, kPairs},
        {"Vorlane.DiscreteData", "LoadCopy", 5, false, IDD_DATA_NAME, kPairs},
        {"Vorlane.TextLayData", "LoadCopy", 2, true, 0, kLayers},
        {"Vorlane.TextLayData", "Load", 3, false, IDD_TEXT_PASTE, kLayers},
    };
    for (const Row& r : rows) {
        const std::string path = host.WriteFixture("member.txt", r.text);
        for (const bool byId : {false, true}) {
            const std::string what = std::string(r.progId) + "." + r.name + (byId ? " by DISPID" : " by name");
            auto o = Create(r.progId);
            host.ClearClipboard();
            if (r.dialog)
                host.AnswerNextDialog([](DialogUser& u) { u.PressCancel(); });
            std::vector<Value> args{S(path)};
            if (r.named)
                args.push_back(Null());
            const InvokeOutcome out = byId ? o->CallId(r.dispid, kInvokeMethod, args)
                                           : o->Call(r.name, kInvokeMethod, args);
            ASSERT_EQ(out.status, InvokeStatus::Ok) << what;
            EXPECT_EQ(host.TakeShownDialogs(), r.dialog ? std::vector<unsigned>{r.dialog} : std::vector<unsigned>{})
                << what;
            if (!r.dialog) {  // the plain loader put its layer on the clipboard
                const std::vector<std::string> formats = host.ClipboardFormatNames();
                EXPECT_NE(std::find(formats.begin(), formats.end(), KitFormatName(KitKind::TextLay)), formats.end())
                    << what;
            }
            host.TakeMessages();
        }
    }
}

}  // namespace vorlane::test
