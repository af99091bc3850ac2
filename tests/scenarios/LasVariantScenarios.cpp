// LAS files as other writers and hand edits give them, through the interactive imports with
// OK alone: decimal-comma well values, LAS 3.0 data sets, title lines and ~W first, wrapped
// data with comments; the files refused and what the user is told; and the LAS 3.0 core and
// tops data sets through the plain loaders.
#include <string>
#include <vector>

#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CTextLayClipboard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

struct Curve {
    std::string name;
    std::vector<double> depths;
    std::vector<double> values;
    bool operator==(const Curve& o) const { return name == o.name && depths == o.depths && values == o.values; }
};

std::ostream& operator<<(std::ostream& out, const Curve& c)
{
    out << c.name << ":";
    for (std::size_t i = 0; i < c.depths.size(); ++i)
        out << " " << c.depths[i] << "=" << (i < c.values.size() ? c.values[i] : 0);
    return out;
}

struct Record {
    float top, bottom;
    std::string text;
};

// The records of a core or text-layer object, in order, against those expected.
template <class Items>
void ExpectRecords(const Items& items, const std::vector<Record>& expected)
{
    std::vector<Record> got;
    for (const auto& r : items)
        got.push_back({r.top, r.bottom, r.text.str()});
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].top, expected[i].top);
        EXPECT_EQ(got[i].bottom, expected[i].bottom);
        EXPECT_EQ(got[i].text, expected[i].text);
    }
}

const char kV20[] = "~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD\n WRAP. NO : ONE LINE PER DEPTH STEP\n";
const char kV30Comma[] = "~VERSION INFORMATION\n VERS. 3.0 : CWLS LOG ASCII STANDARD\n WRAP. NO :\n DLM . COMMA :\n";
const char kCurves3[] = "~CURVE INFORMATION\n DEPT.M : depth\n A   .  : a\n B   .  : b\n";

class LasVariantScenario : public InteractiveScenario {
protected:
    struct Shown {
        std::string interval;
        std::vector<std::string> messages;  // those OK brought up
    };

    // Load with OK alone; the objects it built, read as curves (discrete values widened).
    std::vector<Curve> LoadWithOk(const char* progId, const std::string& text, Shown& shown, bool& ok)
    {
        auto o = Create(progId);
        const bool curves = std::string(progId) == "Vorlane.CurveData";
        host.AnswerNextDialog([&](DialogUser& u) {
            if (curves)
                shown.interval = u.Text(IDC_INTERVAL);
            u.PressOK();
            shown.messages = u.Messages();
        });
        ok = Method(*o, "Load", {S(host.WriteFixture("variant.las", text))});
        std::vector<Curve> built;
        const int count = Get(*o, curves ? "CopyCvrNum" : "CopyColNum").AsShort();
        for (int n = 0; n < count; ++n) {
            Curve c;
            if (curves) {
                auto curve = Copied<CCurverClipboard>(*o, n, KitKind::Curve);
                c.name = curve->m_strName.str();
                for (const CurvePoint& p : curve->m_arrData.Items()) {
                    c.depths.push_back(p.depth);
                    c.values.push_back(p.value);
                }
            } else {
                auto d = Copied<CDiscreteClipBoard>(*o, n, KitKind::Discrete);
                c.name = d->m_strName.str();
                for (const DEPTH_VALUE& p : d->m_arrPoints.Items()) {
                    c.depths.push_back(p.depth);
                    c.values.push_back(p.value);
                }
            }
            built.push_back(c);
        }
        return built;
    }
};

}  // namespace

// One small file per variant, through the curve Load (and a few through the discrete Load)
// with OK alone: every value in its curve, and the one message a variant gives.
TEST_F(LasVariantScenario, EachVariantImportsWithOkAlone)
{
    struct Case {
        const char* what;
        const char* progId;
        std::string text;
        std::string interval;
        std::vector<Curve> curves;
        std::vector<std::string> messages;
    };
    const std::string commaWell = " STRT.M 1200,5 :\n STOP.M 1201,0 :\n STEP.M 0,5 :\n NULL. -9999,00 :\n";
    const std::string sets =
        std::string(kV30Comma) +
        "~Log_Definition[1]\n DEPT.M :\n GR.API :\n~Log_Definition[2]\n DEPT.M :\n DT.US/M :\n RHOB.G/C3 :\n";
    const Case cases[] = {
        {"decimal commas: the well's STEP and NULL read as the data's cells are", "Vorlane.CurveData",
         std::string(kV20) + "~WELL INFORMATION\n" + commaWell + kCurves3 +
             "~A\n1200,5 45,2 -9999,00\n1201,0 -9999,00 2,5\n",
         "0.5", {{"A", {1200.5, 1201}, {45.2, -999.25}}, {"B", {1200.5, 1201}, {-999.25, 2.5}}}, {}},
        {"decimal commas through the discrete Load", "Vorlane.DiscreteData",
         std::string(kV20) + "~WELL INFORMATION\n" + commaWell + kCurves3 + "~A\n1200,5 45,25 -9999,00\n",
         "", {{"A", {1200.5}, {45.25}}, {"B", {1200.5}, {-999.25}}}, {}},
        {"LAS 3.0 numbered data sets; a further set of the definition continues the curves", "Vorlane.CurveData",
         sets + "~Log_Data[1] | Log_Definition[1]\n100,45\n101,46\n~Log_Data[2] | Log_Definition[1]\n102,47\n",
         "0.125", {{"GR", {100, 101, 102}, {45, 46, 47}}}, {}},
        {"a set of another definition is left out, and the user told once", "Vorlane.CurveData",
         sets + "~Log_Data[1] | Log_Definition[1]\n100,45\n~Log_Data[2] | Log_Definition[2]\n100,80,2.5\n"
                "~Log_Data[3] | Log_Definition[2]\n101,81,2.6\n~Log_Data[4] | Log_Definition[1]\n101,46\n",
         "0.125", {{"GR", {100, 101}, {45, 46}}},
         {"以下数据段与导入的曲线定义不同，未导入：~Log_Data[2]、~Log_Data[3]。"}},
        {"quoted LAS 3.0 text holding a comma", "Vorlane.CurveData",
         std::string(kV30Comma) +
             "~Log_Definition\n DEPT.M :\n LITH. : {S}\n GR.API :\n~Log_Data | Log_Definition\n"
             "100,\"sand, grey\",45\n101,\"say \"\"hi\"\"\",46\n",
         "0.125", {{"GR", {100, 101}, {45, 46}}}, {}},
        {"LAS 3.0 comma data with decimal commas in quotes", "Vorlane.CurveData",
         std::string(kV30Comma) + "~Well\n NULL. -999.25 :\n~Log_Definition\n DEPT.M :\n GR.API :\n RHOB.G/C3 :\n"
             "~Log_Data | Log_Definition\n\"1200,5\",\"45,2\",\"2,31\"\n\"1201,0\",-999.25,2.4\n",
         "0.125", {{"GR", {1200.5, 1201}, {45.2, -999.25}}, {"RHOB", {1200.5, 1201}, {2.31, 2.4}}}, {}},
        {"quoted tab-separated text", "Vorlane.CurveData",
         "~V\n VERS. 3.0 :\n DLM. TAB :\n~Log_Definition\n DEPT.M :\n LITH. :\n GR.API :\n~Log_Data\n"
         "100\t\"sand\tgrey\"\t45\n",
         "0.125", {{"GR", {100}, {45}}}, {}},
        {"the exporting program's title line before ~VERSION", "Vorlane.CurveData",
         "LogExport 4.2 - well A-1, depth in metres\n" + std::string(kV20) + kCurves3 + "~A\n1 2 3\n", "0.125",
         {{"A", {1}, {2}}, {"B", {1}, {3}}}, {}},
        {"~WELL first, then ~VERSION", "Vorlane.CurveData",
         "~WELL INFORMATION\n STEP.M 0.25 :\n NULL. -999 :\n" + std::string(kV20) + kCurves3 + "~A\n1 -999 3\n",
         "0.25", {{"A", {1}, {-999.25}}, {"B", {1}, {3}}}, {}},
        {"~WELL first through the discrete Load", "Vorlane.DiscreteData",
         "~W\n NULL. -999 :\n" + std::string(kV20) + kCurves3 + "~A\n1 -999 3\n", "",
         {{"A", {1}, {-999.25}}, {"B", {1}, {3}}}, {}},
        {"wrapped data with inline comments", "Vorlane.CurveData",
         "~V\n VERS. 2.0 :\n WRAP. YES :\n" + std::string(kCurves3) + " C. :\n~A\n"
         "10.0  # first step\n1 2 # a note\n3\n10.5\n4 5 6 # another\n",
         "0.125", {{"A", {10, 10.5}, {1, 4}}, {"B", {10, 10.5}, {2, 5}}, {"C", {10, 10.5}, {3, 6}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown;
        bool ok = false;
        const std::vector<Curve> curves = LoadWithOk(c.progId, c.text, shown, ok);
        EXPECT_TRUE(ok);
        if (!c.interval.empty()) {
            EXPECT_EQ(shown.interval, c.interval);
        }
        EXPECT_EQ(curves, c.curves);
        EXPECT_EQ(shown.messages, c.messages);
    }
}

// Wrapped data whose steps break the rule: no dialog, one message naming the step, FALSE,
// and the previous import kept.
TEST_F(LasVariantScenario, WrappedDataThatWouldShiftIsRefusedNamingTheStep)
{
    const std::string header = "~V\n VERS. 2.0 :\n WRAP. YES :\n" + std::string(kCurves3) + "~A\n";
    struct Case { const char* what; const char* progId; std::string data; std::string depth; };
    const Case cases[] = {
        {"a note without its #", "Vorlane.CurveData", "10\n1 2 note\n11\n3 4\n", "10"},
        {"a step one value short", "Vorlane.CurveData", "10\n1 2\n11\n3\n12\n5 6\n", "11"},
        {"a step whose index is not alone", "Vorlane.DiscreteData", "10\n1 2\n11 3 4\n12\n5 6\n", "10"},
        {"a short last step", "Vorlane.CurveData", "10\n1 2\n11.25\n3\n", "11.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Create(c.progId);
        host.TakeMessages();
        host.TakeShownDialogs();
        EXPECT_FALSE(Method(*o, "Load", {S(host.WriteFixture("wrapped.las", header + c.data))}));
        EXPECT_TRUE(host.TakeShownDialogs().empty());
        EXPECT_EQ(host.TakeMessages(),
                  std::vector<std::string>{"文件的换行数据在深度 " + c.depth +
                                           " 处的一步有误：每一步须以单独一行的深度开始，且每条曲线恰好一个值。文件未导入。"});
    }
}

// LAS 3.0 core and tops data sets through the plain loaders: the records of the set, its
// further sections of the same definition included; a LAS file without the set is refused.
TEST_F(LasVariantScenario, PlainLoadersReadTheirDataSetOfALasFile)
{
    auto core = Create("Vorlane.CoreData");
    host.TakeMessages();
    ASSERT_TRUE(Method(*core, "LoadCopy", {S(host.DataPath("las/sample_3.0.las")), Null()}));
    EXPECT_TRUE(host.TakeMessages().empty());
    auto pasted = Pasted<CCoreClipbard>(KitKind::Core);
    ASSERT_TRUE(pasted);
    ExpectRecords(pasted->m_arrRecords.Items(),
                  {{545.50f, 550.60f, "Long cylindrical hunk of rock"}, {551.20f, 554.90f, "Long broken hunk of rock"},
                   {575.00f, 595.00f, "Debris only"},                   {655.50f, 660.60f, "Long cylindrical hunk of rock"},
                   {661.20f, 664.90f, "Long broken hunk of rock"},      {675.00f, 695.00f, "Debris only"}});
    EXPECT_EQ(pasted->m_strName, "CoreData");

    auto tops = Create("Vorlane.TextLayData");
    ASSERT_TRUE(Method(*tops, "LoadCopy", {S(host.DataPath("las/sample_3.0.las")), S("Tops")}));
    auto layer = Pasted<CTextLayClipboard>(KitKind::TextLay);
    ASSERT_TRUE(layer);
    const std::vector<Record> tops3 = {
        {545.5f, 602.0f, "Viking"}, {602.0f, 615.0f, "Colony"}, {615.0f, 655.0f, "Basal Quartz"}};
    ExpectRecords(layer->m_arrTexts.Items(), tops3);
    EXPECT_EQ(layer->m_strName, "Tops");
    EXPECT_EQ(layer->m_fTopDepth, 545.5f);
    EXPECT_EQ(layer->m_fBottomDepth, 655.0f);

    struct Refused { const char* progId; std::string text; const char* message; };
    const Refused refused[] = {
        {"Vorlane.CoreData", std::string(kV20) + kCurves3 + "~A\n1 2 3\n",
         "这个 LAS 文件没有岩心数据（~Core_Data 数据段），未导入任何数据。"},
        {"Vorlane.CoreData",
         std::string(kV30Comma) + "~Core_Definition\n CTOP.M :\n CBOT.M :\n~Core_Data | Core_Definition\n1,2\n",
         "这个 LAS 文件的岩心数据段没有 CORET 曲线，未导入任何数据。"},
        {"Vorlane.LithologyData", std::string(kV20) + kCurves3 + "~A\n1 2 3\n",
         "这是一个 LAS 文件，其中没有岩性数据，未导入任何数据。"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message);
        auto o = Create(r.progId);
        host.ClearClipboard();
        host.TakeMessages();
        EXPECT_TRUE(Method(*o, "LoadCopy", {S(host.WriteFixture("refused.las", r.text)), Null()}));
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{r.message});
        EXPECT_EQ(ClipText(), r.text);  // the raw text alone
    }
}

}  // namespace vorlane::test

namespace vorlane::test {

// The text Load of a LAS file with a tops data set shows that set in the grid, named from
// its definition; OK alone imports its records.
TEST_F(LasVariantScenario, TextLoadShowsTheTopsDataSetNamedFromItsDefinition)
{
    auto o = Create("Vorlane.TextLayData");
    std::vector<std::string> columns;
    std::vector<std::string> firstRow;
    std::string startRow;
    host.AnswerNextDialog([&](DialogUser& u) {
        for (int c = 0; c < u.GridColumns(); ++c)
            columns.push_back(u.ColumnName(c));
        startRow = u.Text(IDC_START_ROW);
        const int row = std::stoi(startRow);
        for (int c = 0; c < u.GridColumns(); ++c)
            firstRow.push_back(u.CellText(c, row));
        u.PressOK();
    });
    ASSERT_TRUE(Method(*o, "Load", {S(host.DataPath("las/sample_3.0.las"))}));
    EXPECT_EQ(columns, (std::vector<std::string>{"顶深", "底深", "TOPN"}));
    EXPECT_EQ(firstRow, (std::vector<std::string>{"545.50", "602.00", "Viking"}));
    ASSERT_EQ(Get(*o, "CopyColNum").AsShort(), 1);
    auto layer = Copied<CTextLayClipboard>(*o, 0, KitKind::TextLay);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->m_strName, "TOPN");
    ExpectRecords(layer->m_arrTexts.Items(),
                  {{545.5f, 602.0f, "Viking"}, {602.0f, 615.0f, "Colony"}, {615.0f, 655.0f, "Basal Quartz"}});

    // A LAS file without a tops data set: its header lines name nothing, though they hold
    // top words ("TOP ... : Top of zone", "FROM").
    auto plain = Create("Vorlane.TextLayData");
    std::vector<std::string> names;
    host.AnswerNextDialog([&](DialogUser& u) {
        for (int c = 0; c < u.GridColumns(); ++c)
            names.push_back(u.ColumnName(c));
        u.PressCancel();
    });
    EXPECT_FALSE(Method(*plain, "Load", {S(host.WriteFixture("log.las", std::string(kV20) +
                                                                 "~P\n Top From To : Top of zone\n" + kCurves3 +
                                                                 "~A\n1 2 3\n"))}));
    EXPECT_EQ(names, (std::vector<std::string>{"", "", ""}));
}

}  // namespace vorlane::test
