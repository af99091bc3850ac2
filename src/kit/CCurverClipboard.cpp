// CCurverClipboard: the curve's points, its text reader and its part of the curve format.
#include "kit/CCurverClipboard.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "kit/KitRowReader.h"
#include "platform/Exceptions.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number}, 2, false};

// The first step of the depths as a 32-bit float; 0 with fewer than two points or when
// the step does not fit a float.
float FirstStep(const std::vector<CurvePoint>& points)
{
    if (points.size() < 2)
        return 0;
    const double step = points[1].depth - points[0].depth;
    if (!std::isfinite(step) || std::fabs(step) > FLT_MAX)
        return 0;
    return static_cast<float>(step);
}

}  // namespace

int CCurverClipboard::SetData(double depth, double value, int /*first*/)
{
    try {
        m_arrData.Add(CurvePoint{depth, value});
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return 1;
}

bool CCurverClipboard::ReadText(std::vector<char>& text)
{
    std::vector<CurvePoint> points;
    if (!ReadKitRows(text, kShape, points, [](const KitRow& r) { return CurvePoint{r.number[0], r.number[1]}; }))
        return false;
    m_fInterval = FirstStep(points);
    m_arrData.Adopt(std::move(points));
    return true;
}

void CCurverClipboard::EncodeBody(KitWriter& out) const
{
    out.Reserve(out.Size() + 8 + 16 * static_cast<std::size_t>(m_arrData.GetSize()));
    out.F32(m_fInterval);
    PutRecords(out, m_arrData, [](KitWriter& w, const CurvePoint& p) {
        w.F64(p.depth);
        w.F64(p.value);
    });
}

bool CCurverClipboard::DecodeBody(KitReader& in)
{
    return in.F32(m_fInterval) && GetRecords(in, m_arrData, 16, [](KitReader& r, CurvePoint& p) {
        return r.F64(p.depth) && r.F64(p.value);
    });
}

void CCurverClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    RenderRecords(out, m_arrData, [](KitTextWriter& w, const CurvePoint& p) {
        w.Cell(p.depth);
        w.Cell(p.value);
    });
}

}  // namespace vorlane
