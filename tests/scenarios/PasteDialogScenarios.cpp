// What sets the three paste dialogs apart, side by side: the order their depth boxes are
// validated in, the depth column each one looks for, the precision of the discrete range
// test and the names each offers for a file without a header.
#include <string>
#include <vector>

#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

constexpr char kNumberMessage[] = "请输入一个数字。";
constexpr char kRangeMark[] = "介于";  // in the message of a number out of the range

const char* const kPasteClasses[] = {"Vorlane.CurveData", "Vorlane.DiscreteData", "Vorlane.TextLayData"};

}  // namespace

class PasteDialogScenario : public InteractiveScenario {
protected:
    bool Load(HostObject& o, const std::string& text, DialogScript script)
    {
        host.AnswerNextDialog(std::move(script));
        return Method(o, "Load", {S(host.WriteFixture("paste.txt", text))});
    }

    // The names of the objects the last import built, in order.
    std::vector<std::string> Names(HostObject& o, const char* count, KitKind kind)
    {
        std::vector<std::string> names;
        const int n = Get(o, count).AsShort();
        for (int i = 0; i < n; ++i) {
            if (kind == KitKind::Curve) {
                auto c = Copied<CCurverClipboard>(o, i, KitKind::Curve);
                names.push_back(c ? c->m_strName.str() : "<none>");
            } else {
                auto d = Copied<CDiscreteClipBoard>(o, i, KitKind::Discrete);
                names.push_back(d ? d->m_strName.str() : "<none>");
            }
        }
        return names;
    }
};

// The end depth is validated, and before the start depth: with both boxes wrong the message
// is the end depth's. A refused OK keeps the dialog open.
TEST_F(PasteDialogScenario, EndDepthIsValidatedFirstInEveryDialog)
{
    struct Case {
        const char* what;
        const char* end;
        const char* start;
        const char* message;  // kNumberMessage or kRangeMark
    };
    const Case cases[] = {
        {"end out of range", "1e9", "0", kRangeMark},
        {"end out of range, start no number", "1e9", "abc", kRangeMark},
        {"end no number, start out of range", "abc", "1e9", kNumberMessage},
        {"start no number", "100", "abc", kNumberMessage},
    };
    for (const char* progId : kPasteClasses) {
        for (const Case& c : cases) {
            auto o = Create(progId);
            std::vector<std::string> messages;
            bool open = false;
            EXPECT_FALSE(Load(*o, "#DEPTH A\n1 2\n", [&](DialogUser& u) {
                u.Type(IDC_END_DEPTH, c.end);
                u.Type(IDC_START_DEPTH, c.start);
                u.PressOK();
                open = u.IsOpen();
                messages = u.Messages();
                u.PressCancel();
            }));
            const std::string where = std::string(progId) + ": " + c.what;
            EXPECT_TRUE(open) << where;
            ASSERT_EQ(messages.size(), 1u) << where;
            EXPECT_NE(messages[0].find(c.message), std::string::npos) << where << ": " << messages[0];
            host.TakeMessages();
        }
    }
}

// The depth column is the one the first depth word in the dialog's order names: "#DEPTH",
// then "DEPTH", then "DEPT" for curves (the curve header's names are upper-cased first);
// "#DEPTH" and "#depth" before "DEPTH" and "depth" for discrete data. Every other named
// column becomes an object.
TEST_F(PasteDialogScenario, DepthColumnIsTheFirstDepthWordsColumn)
{
    struct Case {
        const char* progId;
        const char* header;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"Vorlane.CurveData", "DEPT DEPTH GR", {"DEPT", "GR"}},
        {"Vorlane.CurveData", "dept depth gr", {"DEPT", "GR"}},
        {"Vorlane.CurveData", "#DEPTH DEPTH GR", {"DEPTH", "GR"}},
        {"Vorlane.DiscreteData", "#DEPTH DEPTH X", {"DEPTH", "X"}},
        {"Vorlane.DiscreteData", "#depth depth x", {"depth", "x"}},
    };
    for (const Case& c : cases) {
        const bool curve = std::string(c.progId) == "Vorlane.CurveData";
        auto o = Create(c.progId);
        ASSERT_TRUE(Load(*o, std::string(c.header) + "\n100 200 1\n", [](DialogUser& u) { u.PressOK(); }))
            << c.progId << " " << c.header;
        EXPECT_EQ(Names(*o, curve ? "CopyCvrNum" : "CopyColNum", curve ? KitKind::Curve : KitKind::Discrete),
                  c.objects)
            << c.progId << " " << c.header;
    }
}

// A discrete depth is kept when its single-precision value lies in the range: 0.7 and 1.1
// round to a float just below 0.7 and just above 1.1, so neither is kept in 0.7 to 1.1.
TEST_F(PasteDialogScenario, DiscreteRangeIsTestedOnTheSinglePrecisionDepth)
{
    auto o = Create("Vorlane.DiscreteData");
    ASSERT_TRUE(Load(*o, "#DEPTH V\n0.7 1\n1 2\n1.1 3\n", [](DialogUser& u) {
        u.Type(IDC_START_DEPTH, "0.7");
        u.Type(IDC_END_DEPTH, "1.1");
        u.PressOK();
    }));
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    auto v = Copied<CDiscreteClipBoard>(*o, 0, KitKind::Discrete);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->m_arrPoints.GetSize(), 1);
    EXPECT_EQ(v->m_arrPoints[0].depth, 1.0f);
    EXPECT_EQ(v->m_arrPoints[0].value, 2.0f);
}

// Without a header (and without a dictionary) each dialog offers its own list.
TEST_F(PasteDialogScenario, EachDialogOffersItsOwnListWithoutAHeader)
{
    struct Case {
        const char* progId;
        std::vector<std::string> first;  // the first names offered
        std::size_t count;
    };
    const Case cases[] = {
        {"Vorlane.CurveData", {"深度", "AC", "DEN"}, 56},
        {"Vorlane.DiscreteData", {"深度", "Data1", "Data2"}, 13},
        {"Vorlane.TextLayData", {"顶深", "底深", "Text1"}, 14},
    };
    for (const Case& c : cases) {
        auto o = Create(c.progId);
        std::vector<std::string> offered;
        EXPECT_FALSE(Load(*o, "1 2\n3 4\n", [&](DialogUser& u) {
            offered = u.OfferedNames();
            u.PressCancel();
        }));
        ASSERT_EQ(offered.size(), c.count) << c.progId;
        EXPECT_EQ(std::vector<std::string>(offered.begin(), offered.begin() + 3), c.first) << c.progId;
    }
}

}  // namespace vorlane::test
