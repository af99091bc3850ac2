// The clipboard kit: each kind's text reader, the collection's ownership, Copy and its faults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/CClipboardKit.h"
#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CLithoClipboard.h"
#include "kit/CPropLayClipboard.h"
#include "kit/CSampleLayClipbard.h"
#include "kit/CSymbolClipbard.h"
#include "kit/CTextLayClipboard.h"
#include "kit/KitBlock.h"
#include "kit/KitRowReader.h"
#include "platform/CMemFile.h"
#include "platform/Exceptions.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

// The closed storing archive an import hands to LoadText.
struct ClosedArchive {
    CMemFile mem;
    CArchive ar{&mem, CArchive::store};
    ClosedArchive() { ar.Close(); }
};

// Puts the text on the clipboard as another program would and lets the object read it.
int LoadFrom(CClipBoadBase& object, const std::string& text)
{
    headless::PutClipboardText(text);
    ClosedArchive step;
    return object.LoadText(step.ar);
}

// The object's records as its plain-text rendering (header row first).
std::string Rendered(const CClipBoadBase& object)
{
    std::string text = RenderKitText({&object});
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

TEST(KitReaderTest, AcceptsTextsOfTheKindsShapeAndRefusesTheRest)
{
    struct Case {
        KitKind kind;
        std::string text;
        const char* rendered;  // null: refused
    };
    const Case cases[] = {
        // Header, comment and blank lines before the data; CR LF; comma and tab separators.
        {KitKind::Curve, "DEPTH GR\r\n# from the log\r\n\r\n1000 2.5\r\n1000.5,3\r\n",
         "DEPTH\tVALUE\r\n1000\t2.5\r\n1000.5\t3\r\n"},
        // Comments (# ; ~) and blank lines between rows, no final line end.
        {KitKind::Curve, "1 2\n; note\n~A\n \t \n#x\n2\t3", "DEPTH\tVALUE\r\n1\t2\r\n2\t3\r\n"},
        // A first row that starts with a number is data: malformed, it refuses the text
        // as a malformed later row does; a header holds no number in its first token.
        {KitKind::Curve, "1000 abc\n1000 2\n", nullptr},
        {KitKind::Litho, "1200 1210\n1210 1215 SH\n", nullptr},
        {KitKind::Core, "-5x 1 a\n1 2 a\n", nullptr},
        {KitKind::Curve, "DEPTH 1000\n-DEPTH .GR\nx1 2\n1 2\n", "DEPTH\tVALUE\r\n1\t2\r\n"},
        {KitKind::Curve, "1e3 -2.5E-1\n+1. .5\n", "DEPTH\tVALUE\r\n1000\t-0.25\r\n1\t0.5\r\n"},
        {KitKind::Curve, "", nullptr},
        {KitKind::Curve, "DEPTH GR\n# only a header\n", nullptr},
        {KitKind::Curve, "1 2\n3 x\n", nullptr},        // malformed row after the first: refused whole
        {KitKind::Curve, "1 2\n3 4\n5\n", nullptr},     // short row
        {KitKind::Curve, "1 2 3\n", nullptr},           // three columns are not a curve
        {KitKind::Curve, "0x10 5\n1 2\n3 nan\n", nullptr},  // hex is no number; nan neither
        {KitKind::Curve, "1 2\n1e999 2\n", nullptr},    // beyond a double
        {KitKind::Curve, "1 2\n3 4e\n", nullptr},       // not wholly a number
        {KitKind::Discrete, "#DEPTH AC\n10 1.5\n12 -999.25\n", "DEPTH\tVALUE\r\n10\t1.5\r\n12\t-999.25\r\n"},
        {KitKind::Discrete, "1 2\n1e39 1\n", nullptr},  // beyond a float
        // Text columns take the rest of the line (inner spaces kept), may be empty.
        {KitKind::Core, "TOP BOTTOM DESC\n10 20 fine  grey sand \n20 30\n",
         "TOP\tBOTTOM\tDESCRIPTION\r\n10\t20\tfine  grey sand\r\n20\t30\t\r\n"},
        {KitKind::Core, "10 x desc\n", nullptr},
        {KitKind::Litho, "10 20 12\n20 25 砂岩\n", "TOP\tBOTTOM\tCODE\r\n10\t20\t12\r\n20\t25\t砂岩\r\n"},
        {KitKind::Litho, "10 20 12\n20 25\n", nullptr},  // the code is required
        {KitKind::Litho, "10 20 12\n20 25 \r,\r\x01\n", nullptr},  // and must be visible
        {KitKind::PropLay, "10 20 0.3\n", "TOP\tBOTTOM\tVALUE\r\n10\t20\t0.3\r\n"},
        {KitKind::PropLay, "10 20 0.3\n10 20 0.3 9\n", nullptr},
        {KitKind::PropLay, "10 20 porous\n", nullptr},
        {KitKind::Sample, "100.5 3.2 plug A\n101 4\n", "DEPTH\tVALUE\tREMARK\r\n100.5\t3.2\tplug A\r\n101\t4\t\r\n"},
        {KitKind::Symbol, "100 OIL gas show\n102 7\n", "DEPTH\tCODE\tLABEL\r\n100\tOIL\tgas show\r\n102\t7\t\r\n"},
        {KitKind::Symbol, "100 OIL\n101\n", nullptr},
        {KitKind::Symbol, "100 OIL\n101 \x01\r\n", nullptr},  // a code of control bytes is none
        {KitKind::TextLay, "顶深\t底深\t描述\r\n10\t20\t砂岩 层\r\n", "TOP\tBOTTOM\tTEXT\r\n10\t20\t砂岩 层\r\n"},
    };
    for (const Case& c : cases) {
        headless::Reset();
        std::unique_ptr<CClipBoadBase> object = NewKitObject(c.kind);
        const int took = LoadFrom(*object, c.text);
        EXPECT_EQ(took != 0, c.rendered != nullptr) << c.text;
        if (took && c.rendered) {
            EXPECT_EQ(Rendered(*object), c.rendered) << c.text;
        }
    }
}

TEST(KitReaderTest, RefusedTextLeavesTheObjectAsItWasAndTheNameIsNeverTouched)
{
    headless::Reset();
    CCoreClipbard core;
    core.m_strName = "CoreData";
    ASSERT_EQ(LoadFrom(core, "10 20 a\n20 30 b\n"), 1);
    EXPECT_EQ(LoadFrom(core, "5 6 c\n7 x d\n"), 0);
    ASSERT_EQ(core.m_arrRecords.GetSize(), 2);
    EXPECT_EQ(core.m_arrRecords[1].text, "b");
    EXPECT_EQ(core.m_strName, "CoreData");

    // An accepted text replaces the records; it does not append.
    ASSERT_EQ(LoadFrom(core, "1 2 z\n"), 1);
    EXPECT_EQ(core.m_arrRecords.GetSize(), 1);
}

TEST(KitReaderTest, DerivedMembersOfCurveDiscreteAndTextLayer)
{
    headless::Reset();
    struct IntervalCase { const char* text; float interval; };
    const IntervalCase intervals[] = {
        {"1000 1\n1000.125 2\n1000.5 3\n", 0.125f},  // the first step, not an average
        {"1000 1\n", 0.0f},
        {"20 1\n19.5 2\n", -0.5f},                   // decreasing depths keep the sign
    };
    for (const IntervalCase& c : intervals) {
        CCurverClipboard curve;
        ASSERT_EQ(LoadFrom(curve, c.text), 1);
        EXPECT_EQ(curve.m_fInterval, c.interval) << c.text;
    }

    CCurverClipboard curve;
    ASSERT_EQ(LoadFrom(curve, "0.1 0.30000000000000004\n"), 1);
    EXPECT_EQ(curve.m_arrData[0].depth, 0.1);  // a double as written, not narrowed
    EXPECT_EQ(curve.m_arrData[0].value, 0.30000000000000004);

    CDiscreteClipBoard discrete;  // first and last row, not minimum and maximum
    ASSERT_EQ(LoadFrom(discrete, "30 1\n10 2\n20 3\n"), 1);
    EXPECT_EQ(discrete.m_fTopDepth, 30.0f);
    EXPECT_EQ(discrete.m_fBottomDepth, 20.0f);

    CTextLayClipboard layer;
    ASSERT_EQ(LoadFrom(layer, "10 12 a\n20 25 b\n"), 1);
    EXPECT_EQ(layer.m_fTopDepth, 10.0f);
    EXPECT_EQ(layer.m_fBottomDepth, 25.0f);
    EXPECT_EQ(layer.m_arrTexts[1].nStyle, 0);
}

TEST(KitReaderTest, ClipboardThatCannotBeOpenedThrowsAndMissingTextIsRefused)
{
    headless::Reset();
    CDiscreteClipBoard discrete;
    ClosedArchive step;
    EXPECT_EQ(discrete.LoadText(step.ar), 0);  // nothing on the clipboard

    headless::PutClipboardText("1 2\n");
    headless::FailAlways(headless::Fault::ClipboardBusy);
    try {
        discrete.LoadText(step.ar);
        ADD_FAILURE() << "no exception";
    } catch (const COleException& e) {
        EXPECT_EQ(e.m_sc, kClipbrdCantOpen);
    }
    EXPECT_EQ(discrete.m_arrPoints.GetSize(), 0);
}

TEST(KitReaderTest, ZeroByteEndsTheText)
{
    headless::Reset();
    CCurverClipboard curve;
    EXPECT_EQ(LoadFrom(curve, std::string("1 2\n3 4\0garbage\n", 16)), 1);
    EXPECT_EQ(curve.m_arrData.GetSize(), 2);
}

TEST(CCurverClipboardTest, SetDataAppendsPointsAsGiven)
{
    CCurverClipboard curve;
    curve.m_arrData.SetSize(0);
    curve.SetData(100.0, kKitNullValue, 1);
    curve.SetData(100.5, 2.25, 0);
    ASSERT_EQ(curve.m_arrData.GetSize(), 2);
    EXPECT_EQ(curve.m_arrData[0].value, -999.25);
    EXPECT_EQ(curve.m_arrData[1].depth, 100.5);
}

namespace {

// A kit object that counts its destructions.
struct CountedCore : CCoreClipbard {
    explicit CountedCore(int* deaths) : m_deaths(deaths) {}
    ~CountedCore() override { ++*m_deaths; }
    int* m_deaths;
};

}  // namespace

TEST(CClipboardKitTest, OwnsItsObjectsInOrderOfAdd)
{
    int deaths = 0;
    {
        CClipboardKit kit;
        CountedCore* a = new CountedCore(&deaths);
        CountedCore* b = new CountedCore(&deaths);
        EXPECT_EQ(kit.Add(a), 0);
        EXPECT_EQ(kit.Add(b), 1);
        EXPECT_EQ(kit.Add(nullptr), -1);
        EXPECT_EQ(kit.GetSize(), 2);
        EXPECT_EQ(kit.GetData(0), a);
        EXPECT_EQ(kit.GetData(1), b);
        EXPECT_EQ(kit.GetData(2), nullptr);
        EXPECT_EQ(kit.GetData(-1), nullptr);

        kit.RemoveAll();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(kit.GetSize(), 0);
        kit.Add(new CountedCore(&deaths));
    }
    EXPECT_EQ(deaths, 3);  // the destructor deletes what is left
}

namespace {

// A collection of a curve, a discrete object and a second curve (two kinds, three blocks).
void FillMixedKit(CClipboardKit& kit)
{
    auto* gr = new CCurverClipboard;
    gr->m_strName = "GR";
    gr->m_fInterval = 0.5f;
    gr->SetData(1000, 45.5, 1);
    gr->SetData(1000.5, 47, 0);
    auto* ac = new CDiscreteClipBoard;
    ac->m_strName = "AC";
    ac->m_arrPoints.Add({1000, 210});
    auto* sp = new CCurverClipboard;
    sp->m_strName = "SP";
    sp->SetData(1000, -12, 1);
    kit.Add(gr);
    kit.Add(ac);
    kit.Add(sp);
}

}  // namespace

TEST(CClipboardKitTest, CopyOffersOneBlockPerKindAndOneTextOfAll)
{
    headless::Reset();
    {
        CClipboardKit kit;
        FillMixedKit(kit);
        EXPECT_EQ(kit.Copy(), 1);
    }  // the data must outlive the objects

    DecodedKit curves, discretes;
    ASSERT_TRUE(PasteKit(KitKind::Curve, curves));
    ASSERT_TRUE(PasteKit(KitKind::Discrete, discretes));
    ASSERT_EQ(curves.objects.size(), 2u);
    EXPECT_EQ(curves.objects[0]->m_strName, "GR");
    EXPECT_EQ(curves.objects[1]->m_strName, "SP");
    const auto& gr = dynamic_cast<const CCurverClipboard&>(*curves.objects[0]);
    EXPECT_EQ(gr.m_fInterval, 0.5f);
    ASSERT_EQ(gr.m_arrData.GetSize(), 2);
    EXPECT_EQ(gr.m_arrData[1].value, 47.0);
    ASSERT_EQ(discretes.objects.size(), 1u);
    EXPECT_EQ(discretes.objects[0]->m_strName, "AC");
    EXPECT_EQ(headless::ClipboardFormats().size(), 3u);

    std::string text;
    ASSERT_TRUE(headless::ClipboardBytes(sys::kCfText, text));
    EXPECT_EQ(text, std::string("DEPTH\tGR\r\n1000\t45.5\r\n1000.5\t47\r\n"
                                "\r\n"
                                "DEPTH\tAC\r\n1000\t210\r\n"
                                "\r\n"
                                "DEPTH\tSP\r\n1000\t-12\r\n") + '\0');
}

TEST(CClipboardKitTest, CopyOfOneObjectAndOfAnEmptyKit)
{
    headless::Reset();
    headless::PutClipboardText("raw");
    CClipboardKit empty;
    EXPECT_EQ(empty.Copy(), 0);
    EXPECT_EQ(headless::ClipboardFormats(), std::vector<unsigned>{sys::kCfText});  // untouched

    CClipboardKit kit;
    FillMixedKit(kit);
    EXPECT_EQ(kit.GetData(1)->Copy(), 1);
    DecodedKit curves, discretes;
    EXPECT_FALSE(PasteKit(KitKind::Curve, curves));
    ASSERT_TRUE(PasteKit(KitKind::Discrete, discretes));
    EXPECT_EQ(discretes.objects.size(), 1u);
}

TEST(CClipboardKitTest, FailedCopyThrowsFreesItsBlocksAndKeepsTheClipboard)
{
    CClipboardKit kit;
    FillMixedKit(kit);  // three blocks: curves, discrete, text
    struct Case { bool busy; long failAt; bool memory; };
    const Case cases[] = {
        {true, 0, false}, {false, 1, true}, {false, 2, true}, {false, 3, true},
    };
    for (const Case& c : cases) {
        headless::Reset();
        headless::PutClipboardText("raw");
        const std::size_t before = headless::LiveBlocks();
        if (c.busy)
            headless::FailAlways(headless::Fault::ClipboardBusy);
        headless::FailAt(headless::Fault::Allocation, c.failAt);
        if (c.memory) {
            EXPECT_THROW(kit.Copy(), CMemoryException) << c.failAt;
        } else {
            try {
                kit.Copy();
                ADD_FAILURE() << "no exception";
            } catch (const COleException& e) {
                EXPECT_EQ(e.m_sc, kClipbrdCantOpen);
            }
        }
        EXPECT_EQ(headless::LiveBlocks(), before) << c.failAt;
        std::string text;
        EXPECT_TRUE(headless::ClipboardBytes(sys::kCfText, text));
        EXPECT_EQ(text, std::string("raw", 4));
    }
    headless::Reset();
    headless::FailAt(headless::Fault::Allocation, 4);  // the fourth allocation is not Copy's
    EXPECT_EQ(kit.Copy(), 1);
}

TEST(KitReaderTest, RoomIsCountedFromLinesThatCanHoldARecord)
{
    // One row among many blank lines: the reader's bound is the visible lines only.
    std::vector<char> text;
    const std::string row = "1201.5 OIL show\n";
    text.insert(text.end(), row.begin(), row.end());
    text.insert(text.end(), 100000, '\n');
    const std::string more = " \t\r\n#note\n";
    text.insert(text.end(), more.begin(), more.end());
    const KitRowShape shape = {{KitColumn::Number, KitColumn::Word, KitColumn::OptionalText}, 3, true};
    KitRowReader reader(text.data(), text.size(), shape);
    EXPECT_EQ(reader.LineCount(), 2);
    KitRow r;
    EXPECT_EQ(reader.Next(r), KitRowReader::kRow);
    EXPECT_EQ(reader.Next(r), KitRowReader::kEnd);
}

// A text that begins with a quote or begins or ends with blanks is rendered in quotes, so
// that the rendering reads back to the same records; other texts stay as they are.
TEST(KitReaderTest, TextsThatWouldNotReadBackAreRenderedInQuotes)
{
    // cells: how the rendering ends, from its last number on (a core description; a symbol
    // code and its empty label)
    struct Case { KitKind kind; const char* text; const char* cell; };
    const Case cases[] = {
        {KitKind::Core, "1200 1210 \"  fine sand\n", "\"  fine sand\""},
        {KitKind::Core, "1200,1210,\"grey \"\n", "\"grey \""},
        {KitKind::Core, "1200,1210,\"\"\"a\"\" b\"\n", "\"\"\"a\"\" b\""},
        {KitKind::Core, "1200 1210 fine \"sand\"\n", "fine \"sand\""},
        {KitKind::Core, "1200\t1210\tfine sand, grey\n", "fine sand, grey"},
        {KitKind::Core, "1200 1210 \", grey,\"\n", "\", grey,\""},
        // a code that begins with a comma, which the reader would pass over as a separator
        {KitKind::Symbol, "97  \",101.3,1.4\n", "\",101.3,1.4\"\t"},
        // a code holding a blank or a comma, which the reader would end there
        {KitKind::Symbol, "97  \"a  b\"  x y\n", "\"a  b\"\tx y"},
        {KitKind::Symbol, "97,\"a,b\",x\n", "\"a,b\"\tx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CClipBoadBase> a = NewKitObject(c.kind);
        ASSERT_TRUE(LoadFrom(*a, c.text));
        const std::string rendered = Rendered(*a);
        const std::string end = std::string("\t") + c.cell + "\r\n";
        ASSERT_GE(rendered.size(), end.size());
        EXPECT_EQ(rendered.substr(rendered.size() - end.size()), end);
        std::unique_ptr<CClipBoadBase> b = NewKitObject(c.kind);
        ASSERT_TRUE(LoadFrom(*b, rendered));
        EXPECT_EQ(Rendered(*b), rendered);
    }
}
