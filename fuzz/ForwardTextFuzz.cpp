// Fuzz target: LoadFwdTxt over a file of the input's bytes. Counts agree with each other, every
// point is a single-precision pair with a depth, and Copy(n) hands over exactly the curve.
#include <cmath>
#include <cstdlib>
#include <string>

#include "automation/CCurveData.h"
#include "fuzz/FuzzCheck.h"
#include "kit/CCurverClipboard.h"
#include "kit/KitBlock.h"
#include "platform/headless/Headless.h"
#include "text/LeftOutRows.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

// Loads the input as a forward text file and checks what a CCurveData holds afterwards. A failed
// load must leave it empty and ends the run; a successful one goes through CheckCurves for its
// contents and then CheckCopies for the clipboard round trip. The input's text travels along as
// the detail of each failed check.
constexpr int kCurvesCopied = 3;  // Copy(n) of the first few curves: each is a whole block

bool IsWidenedFloat(double v)
{
    // A value that came from a float survives the round trip: 0.5 does, while the double 0.1 comes
    // back as about 0.1000000015.
    return static_cast<double>(static_cast<float>(v)) == v;
}

void CheckCurves(const CCurveData& o, std::size_t lines, const std::string& shown)
{
    // The name array has one entry more than there are curves, so curve i is named by entry i + 1.
    FUZZ_CHECK(o.m_nCount == o.m_kit.GetSize() && o.m_nCount == o.m_arrNames.GetSize() - 1, shown);
    int points = -1;
    float interval = 0;
    for (int i = 0; i < o.m_kit.GetSize(); ++i) {
        const auto* c = dynamic_cast<const CCurverClipboard*>(o.m_kit.GetData(i));
        FUZZ_CHECK(c != nullptr, shown);
        FUZZ_CHECK(c->m_strName == o.m_arrNames[i + 1], shown);
        if (i == 0) {
            points = c->m_arrData.GetSize();
            interval = c->m_fInterval;
        }
        // The first curve sets the point count and interval that the others must match.
        FUZZ_CHECK(c->m_arrData.GetSize() == points && SameNumber(c->m_fInterval, interval), shown);
        FUZZ_CHECK(static_cast<std::size_t>(points) <= lines, shown);
        for (const CurvePoint& p : c->m_arrData.Items()) {
            FUZZ_CHECK(!std::isnan(p.depth) && !std::isnan(p.value), shown);  // no number is NaN
            FUZZ_CHECK(IsWidenedFloat(p.depth) && IsWidenedFloat(p.value), shown);
        }
    }
}

void CheckCopies(CCurveData& o, const std::string& shown)
{
    for (int n = 0; n < o.m_nCount && n < kCurvesCopied; ++n) {
        FUZZ_CHECK(o.Copy(static_cast<std::int16_t>(n)), shown);
        DecodedKit pasted;
        FUZZ_CHECK(PasteKit(KitKind::Curve, pasted) && pasted.objects.size() == 1, shown);
        const CClipBoadBase* want = o.m_kit.GetData(n);
        // Encoding both objects again compares whole blocks, so a difference in any encoded field
        // shows.
        FUZZ_CHECK(EncodeKit(KitKind::Curve, {pasted.objects[0].get()}) == EncodeKit(KitKind::Curve, {want}), shown);
    }
    // Valid indexes end at m_nCount - 1, so the count itself must be refused, also when it is 0.
    FUZZ_CHECK(!o.Copy(static_cast<std::int16_t>(o.m_nCount)), shown);
}

// What an import that succeeded may say: nothing, or how many of the lines it left out for
// want of a depth.
bool SaysAtMostRowsLeftOut(std::size_t lines)
{
    const std::vector<headless::Message>& messages = headless::Messages();
    if (messages.empty())
        return true;
    const std::string& text = messages[0].text;
    const std::size_t blank = text.find(' ');
    const unsigned long rows = blank == std::string::npos ? 0 : std::strtoul(text.c_str() + blank + 1, nullptr, 10);
    return messages.size() == 1 && rows > 0 && rows <= lines && text == RowsWithoutDepthMessage(rows).str();
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kNoChoice)
{
    const std::string& text = input.bytes;
    const std::string& shown = input.shown;
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n' || c == '\r';

    CCurveData o;
    const bool ok = o.LoadFwdTxt(ScratchFile(text));
    FUZZ_CHECK(headless::WaitCursorDepth() == 0, shown);
    FUZZ_CHECK(ok || (o.m_nCount == 0 && o.m_kit.GetSize() == 0), shown);
    FUZZ_CHECK(!ok || SaysAtMostRowsLeftOut(lines), shown);  // any other message goes with FALSE
    if (!ok)
        return;
    CheckCurves(o, lines, shown);
    CheckCopies(o, shown);
}
