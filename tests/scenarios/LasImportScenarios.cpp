// LAS files and the depth boxes through the interactive imports, played by a user who only
// presses OK: what the dialogs offer, and the objects they build.
#include <memory>
#include <string>
#include <vector>

#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CTextLayClipboard.h"
#include "tests/scenarios/Scenario.h"

namespace vorlane::test {

namespace {

// What the dialog showed before OK was pressed.
struct Shown {
    // The LAS rule test compares the whole list, so an extra, missing or moved name fails it.
    std::vector<std::string> offered;
    std::vector<std::string> columns;  // the grid's column names
    // Box texts as displayed, compared as strings: "0.5" and "0.50" would differ. interval stays
    // empty unless the dialog has template 8001.
    std::string startRow, interval, startDepth, endDepth;
    // Read after OK is pressed, so a message caused by that press is included.
    std::vector<std::string> messages;
};

// One imported object reduced to plain vectors, so that the same comparisons serve all three kit
// classes. Entry n of depths belongs to entry n of values; for a text layer the two hold a row's
// top and bottom.
struct Built {
    std::string name;
    std::vector<double> depths;
    std::vector<double> values;
};

// Rows of a small LAS file: the version and well sections, then the rest as given.
std::string Las(const std::string& version, const std::string& well, const std::string& rest)
{
    // The parts are joined with nothing between them: version and well must each be empty or end
    // with a newline, and rest must bring its own section headings. With kV20 and an empty well,
    // four lines precede rest, which the expected start rows count on.
    return "~VERSION INFORMATION\n" + version + "~WELL INFORMATION\n" + well + rest;
}

// Unwrapped and without a DLM entry, so the cases that use it are split at blanks.
const char kV20[] = " VERS.   2.0 : CWLS LOG ASCII STANDARD -VERSION 2.0\n WRAP.   NO  : ONE LINE PER DEPTH STEP\n";

class LasImportScenario : public InteractiveScenario {
protected:
    // Loads the text through the ProgID's Load with OK alone; the objects it built.
    template <class T>
    std::vector<Built> LoadWithOk(const char* progId, const std::string& text, Shown& shown, bool& ok)
    {
        auto o = Create(progId);
        host.AnswerNextDialog([&](DialogUser& u) {
            shown.offered = u.OfferedNames();
            for (int c = 0; c < u.GridColumns(); ++c)
                shown.columns.push_back(u.ColumnName(c));
            shown.startRow = u.Text(IDC_START_ROW);
            shown.startDepth = u.Text(IDC_START_DEPTH);
            shown.endDepth = u.Text(IDC_END_DEPTH);
            if (u.TemplateId() == IDD_CURVE_PASTE)
                shown.interval = u.Text(IDC_INTERVAL);
            u.PressOK();
            shown.messages = u.Messages();
        });
        ok = Method(*o, "Load", {S(host.WriteFixture("import.las", text))});
        std::vector<Built> built;
        const bool curves = std::string(progId) == "Vorlane.CurveData";
        const int count = Get(*o, curves ? "CopyCvrNum" : "CopyColNum").AsShort();
        for (int n = 0; n < count; ++n)
            built.push_back(Read(*Copied<T>(*o, n, Kind<T>())));
        return built;
    }

    // Maps a kit class to its format. It has no general definition, so using LoadWithOk with a
    // further class needs a specialization as well as a Read overload.
    template <class T>
    static KitKind Kind();

    // Overload resolution on the copied object's type picks the matching Read, so LoadWithOk needs
    // no branch on the class.
    static Built Read(const CCurverClipboard& c)
    {
        Built b{c.m_strName.str(), {}, {}};
        for (const CurvePoint& p : c.m_arrData.Items()) {
            b.depths.push_back(p.depth);
            b.values.push_back(p.value);
        }
        return b;
    }

    static Built Read(const CDiscreteClipBoard& d)
    {
        // Discrete data are single precision; widening to double keeps the rounded value, so a
        // depth of 8000.1 comes back as 8000.10009765625 and must be expected as 8000.1f.
        Built b{d.m_strName.str(), {}, {}};
        for (const DEPTH_VALUE& p : d.m_arrPoints.Items()) {
            b.depths.push_back(p.depth);
            b.values.push_back(p.value);
        }
        return b;
    }

    static Built Read(const CTextLayClipboard& t)
    {
        // The row's text is not carried over; only its two depths are.
        Built b{t.m_strName.str(), {}, {}};
        for (const TOP_BOT_TEXT& r : t.m_arrTexts.Items()) {
            b.depths.push_back(r.top);
            b.values.push_back(r.bottom);
        }
        return b;
    }
};

// The specializations stand at namespace scope and ahead of the tests, because they must be
// declared before LoadWithOk is first instantiated with these classes.
template <>
KitKind LasImportScenario::Kind<CCurverClipboard>() { return KitKind::Curve; }
template <>
KitKind LasImportScenario::Kind<CDiscreteClipBoard>() { return KitKind::Discrete; }
template <>
KitKind LasImportScenario::Kind<CTextLayClipboard>() { return KitKind::TextLay; }

}  // namespace

// One small LAS file per rule, through the curve Load with OK alone.
TEST_F(LasImportScenario, EachRuleOfTheLasReadingHoldsWithOkAlone)
{
    struct Case {
        const char* what;
        std::string text;
        // Includes the depth column, which curves below leaves out.
        std::vector<std::string> offered;
        std::string startRow, interval, startDepth, endDepth;
        // Rows in file order, not sorted: the wrapped case expects 9100 before 9099.5. A cell
        // holding the header's NULL value is expected as -999.25, whatever number the file uses,
        // such as -9999.
        std::vector<Built> curves;
    };
    // Four lines, the depth column plus two curves; a case can append further curve lines, as the
    // wrapped one does with C.
    const std::string curves3 = "~CURVE INFORMATION\n DEPT.M : depth\n A   .  : a\n B   .  : b\n";
    // Without a usable STEP, either absent or 0, the interval is 0.125; a negative STEP loses its
    // sign. The depth boxes start at 0 and 8000 and only ever widen: data at 9100 move the end,
    // while data from 100 to 100.5 move nothing. At the limit they stop: STOP 2000000 gives
    // 999999, so the row at 1000000 is left out and each curve keeps just the row at 5.
    const Case cases[] = {
        {"one line per depth step; the header's STEP, NULL and depths",
         Las(kV20, " STRT.M 100 :\n STOP.M 100.5 :\n STEP.M 0.25 :\n NULL. -999.25 :\n",
             curves3 + "~A DEPTH A B\n100.00 1 -999.2500\n100.25 2 4\n100.50 3 5\n"),
         {"DEPT", "A", "B"}, "13", "0.25", "0", "8000",
         {{"A", {100, 100.25, 100.5}, {1, 2, 3}}, {"B", {100, 100.25, 100.5}, {-999.25, 4, 5}}}},
        {"wrapped data: one row per depth step; a negative STEP; data deeper than 8000",
         Las(" VERS. 1.2 :\n WRAP. YES : MULTIPLE LINES\n", " STEP.FT -0.5 :\n NULL. -9999 :\n",
             curves3 + " C   .  : c\n~A\n9100.0\n 1 -9999\n 3\n9099.5\n 4\n 5 6\n"),
         {"DEPT", "A", "B", "C"}, "12", "0.5", "0", "9100",
         {{"A", {9100, 9099.5}, {1, 4}}, {"B", {9100, 9099.5}, {-999.25, 5}}, {"C", {9100, 9099.5}, {3, 6}}}},
        {"DLM COMMA: a text with spaces stays one cell, a text column is no curve, rows end at the next section",
         Las(" VERS. 3.0 :\n WRAP. NO :\n DLM . COMMA : delimiter\n", " STEP.M 1 :\n NULL. -999.25 :\n",
             "~Log_Definition\n DEPT.M :\n LITH. : {S}\n GR  .API :\n~Log_Data | Log_Definition\n"
             "100,fine sand, 45\n# a remark\n101,coarse sand,-999.25\n~Core_Data | Core_Definition\n200,x,1\n"),
         {"DEPT", "LITH", "GR"}, "12", "1", "0", "8000",
         {{"GR", {100, 101}, {45, -999.25}}}},
        {"DLM TAB; LAS 3.0 sets of other data are passed over",
         Las(" VERS. 3.0 :\n DLM . TAB :\n", "",
             "~Core_Definition\n CORET.M :\n~Log_Definition\n DEPT.M :\n A. :\n B. :\n"
             "~Log_Data\n10\t1 0\t2\n11\t3\t4\n"),
         {"DEPT", "A", "B"}, "11", "0.125", "0", "8000",
         {{"B", {10, 11}, {2, 4}}}},  // "1 0" is no number: A is no curve
        {"no DLM: data split at blanks only, a comma is a decimal mark",
         Las(kV20, "", curves3 + "~A\n100 1,5 2\n101 -0,25 3\n"),
         {"DEPT", "A", "B"}, "9", "0.125", "0", "8000",
         {{"A", {100, 101}, {1.5, -0.25}}, {"B", {100, 101}, {2, 3}}}},
        {"repeated mnemonics told apart; a line without one is UNKNOWN; ASCII case upper-cased",
         Las(kV20, "", "~C\n DEPT.M :\n gr.API :\n GR.API :\n : none\n~A\n1 2 3 4\n"),
         {"DEPT", "GR:1", "GR:2", "UNKNOWN"}, "10", "0.125", "0", "8000",
         {{"GR:1", {1}, {2}}, {"GR:2", {1}, {3}}, {"UNKNOWN", {1}, {4}}}},
        {"the index is the first curve: TVDEPTH is no depth column",
         Las(kV20, "", "~C\n MD.M :\n TVDEPTH.M :\n GR.API :\n~A\n1000 990 5\n"),
         {"MD", "TVDEPTH", "GR"}, "9", "0.125", "0", "8000",
         {{"TVDEPTH", {1000}, {990}}, {"GR", {1000}, {5}}}},
        {"the boxes take in the depths beyond the header's (and above the datum)",
         Las(kV20, " STRT.M 0 :\n STOP.M 10 :\n STEP.M 0 :\n", curves3 + "~A\n-50 1 2\n12000.5 3 4\n"),
         {"DEPT", "A", "B"}, "12", "0.125", "-50", "12000.5",
         {{"A", {-50, 12000.5}, {1, 3}}, {"B", {-50, 12000.5}, {2, 4}}}},
        {"the header's depths widen the boxes too; the boxes stop at their limits",
         Las(kV20, " STRT.M -200 :\n STOP.M 2000000 :\n", curves3 + "~A\n5 1 2\n1000000 3 4\n"),
         {"DEPT", "A", "B"}, "11", "0.125", "-200", "999999",
         {{"A", {5}, {1}}, {"B", {5}, {2}}}},
        {"comment lines before the version section",
         "# exported\n#\n" + Las(kV20, "", curves3 + "~A\n1 2 3\n"),
         {"DEPT", "A", "B"}, "11", "0.125", "0", "8000",
         {{"A", {1}, {2}}, {"B", {1}, {3}}}},
        {"a Chinese file (code page 936): its names and descriptions",
         Las(" VERS.   2.0 : 版本\n WRAP.   NO  : 每个深度一行\n",
             " STRT.M 1000.0 : 起始深度\n STOP.M 1000.5 : 终止深度\n STEP.M 0.25 : 采样间隔\n"
             " NULL.   -9999 : 空值\n WELL.  塔深1井 : 井名\n",
             "~CURVE INFORMATION\n DEPT.M : 深度\n 自然伽马.API : 自然伽马\n 測深.m : 測深\n gr.API : 小写\n"
             "~A  深度 自然伽马 測深 GR\n1000.00 45.2 -9999 10\n1000.25 -9999 220.5 11\n1000.50 47.0 221.0 12\n"),
         {"DEPT", "自然伽马", "測深", "GR"}, "15", "0.25", "0", "8000",
         {{"自然伽马", {1000, 1000.25, 1000.5}, {45.2, -999.25, 47}},
          {"測深", {1000, 1000.25, 1000.5}, {-999.25, 220.5, 221}},
          {"GR", {1000, 1000.25, 1000.5}, {10, 11, 12}}}},
    };
    for (const Case& c : cases) {
        // Names the case in each failure below, as the expectations themselves do not.
        SCOPED_TRACE(c.what);
        Shown shown;
        bool ok = false;
        const std::vector<Built> curves = LoadWithOk<CCurverClipboard>("Vorlane.CurveData", c.text, shown, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(shown.offered, c.offered);
        EXPECT_EQ(shown.startRow, c.startRow);
        EXPECT_EQ(shown.interval, c.interval);
        EXPECT_EQ(shown.startDepth, c.startDepth);
        EXPECT_EQ(shown.endDepth, c.endDepth);
        // Together with ok this shows that the first press of OK was accepted.
        EXPECT_TRUE(shown.messages.empty());
        // Must stop here on a mismatch, since the loop indexes both vectors with the same n. Being
        // an ASSERT, it also ends the test, so later cases do not run.
        ASSERT_EQ(curves.size(), c.curves.size());
        for (std::size_t n = 0; n < curves.size(); ++n) {
            EXPECT_EQ(curves[n].name, c.curves[n].name);
            // Exact comparison of doubles: it holds because curve depths and values are expected
            // to equal the nearest double of the decimal text.
            EXPECT_EQ(curves[n].depths, c.curves[n].depths) << c.curves[n].name;
            EXPECT_EQ(curves[n].values, c.curves[n].values) << c.curves[n].name;
        }
    }
}

// OK that finds no depth column names the column it needs, and the dialog stays open.
TEST_F(LasImportScenario, OkWithoutTheDepthColumnSaysWhatItNeeds)
{
    struct Case { const char* what; const char* progId; std::string text; const char* message; };
    const Case cases[] = {
        {"a LAS index of times", "Vorlane.CurveData",
         Las(kV20, "", "~C\n TIME.S :\n GR. :\n~A\n00:00:01 5\n"),
         "找不到深度列：请把深度所在的列命名为“TIME”。"},
        {"a LAS file without data rows", "Vorlane.CurveData", Las(kV20, "", "~C\n DEPT.M :\n~A\n"),
         "文件中没有数据行，无法导入。"},
        {"an export's names and units without data rows", "Vorlane.CurveData", "DEPTH,GR,RHOB\nM,API,G/CC\n",
         "文件中没有数据行，无法导入。"},
        {"a header without data rows", "Vorlane.DiscreteData", "DEPTH POR\n", "文件中没有数据行，无法导入。"},
        {"no header: the default name", "Vorlane.DiscreteData", "1 2\n3 4\n",
         "找不到深度列：请把深度所在的列命名为“深度”。"},
        {"the text layer's top column", "Vorlane.TextLayData", "1 2 a\n",
         "找不到顶深列：请把顶深所在的列命名为“顶深”。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Create(c.progId);
        std::vector<std::string> messages;
        bool open = false;
        host.AnswerNextDialog([&](DialogUser& u) {
            u.PressOK();
            open = u.IsOpen();
            messages = u.Messages();
            u.PressCancel();
        });
        EXPECT_FALSE(Method(*o, "Load", {S(host.WriteFixture("import.txt", c.text))}));
        EXPECT_TRUE(open);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

// The depth boxes of the three dialogs: what they start at for the file's depths, as each
// dialog's range test sees them, so that OK alone takes every row.
TEST_F(LasImportScenario, DepthBoxesStartWideEnoughForEveryRow)
{
    struct Case {
        const char* what;
        const char* progId;
        std::string text;
        std::string startDepth, endDepth;
        // Expected as doubles; the discrete case is written 8000.1f so that it carries the
        // rounding of the stored value.
        std::vector<double> depths;  // of the first object
    };
    // In single precision 8000.1 becomes 8000.10009765625, which lies above 8000.1, so an end box
    // of 8000.1 would drop that row; the curve case keeps the depth in double and shows 8000.1.
    // STDEP and ENDEP widen the boxes though the data span just 0 to 10. For text layers the tops
    // count alone: the bottom at 9010 leaves the end at 9000.
    const Case cases[] = {
        {"curves: the depth column's depths", "Vorlane.CurveData", "DEPTH GR\n-12.5 1\n8000.1 2\n", "-12.5", "8000.1",
         {-12.5, 8000.1}},
        {"discrete data compare in single precision", "Vorlane.DiscreteData", "DEPTH GR\n8000.1 2\n",
         "0", "8000.10009765625", {8000.1f}},
        {"forward-text STDEP and ENDEP", "Vorlane.CurveData",
         "STDEP   -20\nENDEP  9000\n#DEPTH GR\n0 1\n10 2\n", "-20", "9000", {0, 10}},
        {"a DEPT header that is not LAS", "Vorlane.DiscreteData", "DEPT,GR,RHOB\n100,1,2\n9500,3,4\n", "0", "9500",
         {100, 9500}},
        {"text layers: the top column", "Vorlane.TextLayData", "顶深 底深 Text1\n-5 0 a\n9000 9010 b\n", "-5", "9000",
         {-5, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown;
        bool ok = false;
        std::vector<Built> built;
        // A std::string, so that the comparisons below look at the characters and not at the
        // pointers.
        const std::string kind = c.progId;
        // The kit class is a template argument and has to be fixed at compile time, hence one
        // branch per ProgID.
        if (kind == "Vorlane.CurveData")
            built = LoadWithOk<CCurverClipboard>(c.progId, c.text, shown, ok);
        else if (kind == "Vorlane.DiscreteData")
            built = LoadWithOk<CDiscreteClipBoard>(c.progId, c.text, shown, ok);
        else
            built = LoadWithOk<CTextLayClipboard>(c.progId, c.text, shown, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(shown.startDepth, c.startDepth);
        EXPECT_EQ(shown.endDepth, c.endDepth);
        // Guards built[0] below.
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(built[0].depths, c.depths);
    }
}

// The depth boxes accept -99999 to 999999 in each dialog, the end depth checked first.
TEST_F(LasImportScenario, DepthBoxesAcceptMinus99999To999999)
{
    // The text layer import needs a top and a bottom column, so it cannot share the two-column
    // text.
    const std::pair<const char*, const char*> imports[] = {
        {"Vorlane.CurveData", "DEPTH GR\n1 2\n"},
        {"Vorlane.DiscreteData", "DEPTH GR\n1 2\n"},
        {"Vorlane.TextLayData", "顶深 底深 Text1\n1 2 a\n"},
    };
    // The same text serves both boxes, so the script corrects one box at a time to tell the
    // refusals apart.
    const char range[] = "请输入一个介于 -99999 和 999999 之间的数字。";
    for (const auto& [progId, text] : imports) {
        SCOPED_TRACE(progId);
        auto o = Create(progId);
        std::vector<std::string> bothWrong, startWrong, accepted;
        host.AnswerNextDialog([&](DialogUser& u) {
            // Both values lie half a unit outside the limits. One OK still yields one message, as
            // checking stops at the first refused box.
            u.Type(IDC_END_DEPTH, "999999.5");
            u.Type(IDC_START_DEPTH, "-99999.5");
            u.PressOK();
            bothWrong = u.Messages();
            // With the end at its limit, the next refusal can come from the start box alone.
            u.Type(IDC_END_DEPTH, "999999");
            u.PressOK();
            startWrong = u.Messages();
            u.Type(IDC_START_DEPTH, "-99999");
            u.PressOK();
            accepted = u.Messages();
        });
        // Two refused presses do not spoil the import: the third one is accepted and Load
        // succeeds.
        EXPECT_TRUE(Method(*o, "Load", {S(host.WriteFixture("import.txt", text))}));
        EXPECT_EQ(bothWrong, std::vector<std::string>{range});
        // Messages accumulates from the opening of the dialog, so the second reading holds the
        // first message as well.
        EXPECT_EQ(startWrong, (std::vector<std::string>{range, range}));
        // Still two: the limits themselves are accepted without a further message.
        EXPECT_EQ(accepted.size(), 2u);
    }
}

// A few real LAS files through the discrete Load with OK alone: the values in single
// precision, NULL values as the kit's null.
TEST_F(LasImportScenario, RealLasFilesThroughTheDiscreteLoad)
{
    SKIP_WITHOUT_TESTDATA();
    struct Case { const char* file; std::size_t objects; const char* name; std::vector<float> depths, values; };
    const Case cases[] = {
        {"sample_2.0.las", 7, "DT", {1670.0f, 1669.875f, 1669.75f}, {123.45f, 123.45f, 123.45f}},
        {"index_null.las", 3, "DT", {999.0f, 999.25f, 999.5f}, {-999.25f, 123.45f, 123.45f}},
        {"issue83.las", 3, "TVD", {19160.0f, 19160.5f}, {10415.184f, 10415.19f}},
        {"sample_wrapped.las", 35, "DT", {910.0f, 909.875f, 909.75f, 909.625f, 909.5f},
         {-999.25f, -999.25f, -999.25f, -999.25f, -999.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto o = Create("Vorlane.DiscreteData");
        host.AnswerNextDialog([](DialogUser& u) { u.PressOK(); });
        ASSERT_TRUE(Method(*o, "Load", {S(host.DataPath(std::string("las/") + c.file))}));
        ASSERT_EQ(static_cast<std::size_t>(Get(*o, "CopyColNum").AsShort()), c.objects);
        auto first = Copied<CDiscreteClipBoard>(*o, 0, KitKind::Discrete);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_strName, c.name);
        std::vector<float> depths, values;
        for (const DEPTH_VALUE& p : first->m_arrPoints.Items()) {
            depths.push_back(p.depth);
            values.push_back(p.value);
        }
        EXPECT_EQ(depths, c.depths);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(first->m_fTopDepth, c.depths.front());
        EXPECT_EQ(first->m_fBottomDepth, c.depths.back());
    }
}

}  // namespace vorlane::test
