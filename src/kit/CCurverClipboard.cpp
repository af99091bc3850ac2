// CCurverClipboard: the curve's points, its text reader and its part of the curve format.
#include "kit/CCurverClipboard.h"

#include <algorithm>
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
float FirstStep(const CurvePointArray& points)
{
    if (points.GetSize() < 2)
        return 0;
    const double step = points[1].depth - points[0].depth;
    if (!std::isfinite(step) || std::fabs(step) > FLT_MAX)
        return 0;
    return static_cast<float>(step);
}

// Calls f(depths, values, n) for each run of points whose depths and values lie in one
// chunk each, with the runs' element types (float or double).
template <class F>
void ForEachRun(const CurvePointArray& points, F f)
{
    const NumberColumn& d = points.Depths();
    const NumberColumn& v = points.Values();
    const std::size_t size = v.Size();
    for (std::size_t c = 0; c * NumberColumn::kChunk < size; ++c) {
        const std::size_t n = std::min(NumberColumn::kChunk, size - c * NumberColumn::kChunk);
        if (d.HoldsDoubles() && v.HoldsDoubles())
            f(d.Doubles(c), v.Doubles(c), n);
        else if (d.HoldsDoubles())
            f(d.Doubles(c), v.Floats(c), n);
        else if (v.HoldsDoubles())
            f(d.Floats(c), v.Doubles(c), n);
        else
            f(d.Floats(c), v.Floats(c), n);
    }
}

// Appends v to the column, as a float while it is exactly one (the column's quick way).
void AddNumber(NumberColumn& column, double v)
{
    const float f = static_cast<float>(v);
    if (std::fabs(v) <= FLT_MAX && static_cast<double>(f) == v)
        column.AddFloat(f);
    else
        column.Add(v);
}

}  // namespace

bool CCurverClipboard::ReadText(const char* text, std::size_t size)
{
    CurvePointArray points;
    if (!ReadKitRowsInto(text, size, kShape, [&](const KitRow& r) { points.Add({r.number[0], r.number[1]}); }))
        return false;
    m_fInterval = FirstStep(points);
    m_arrData = std::move(points);
    return true;
}

void CCurverClipboard::EncodeBody(KitWriter& out) const
{
    const std::size_t n = static_cast<std::size_t>(m_arrData.GetSize());
    out.F32(m_fInterval);
    out.Count(m_arrData.GetSize());
    char* p = out.Extend(16 * n);
    if (!p)
        return;  // counting only
    ForEachRun(m_arrData, [&](const auto* depths, const auto* values, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, p += 16) {
            PutF64(p, depths[i]);
            PutF64(p + 8, values[i]);
        }
    });
}

bool CCurverClipboard::DecodeBody(KitReader& in)
{
    std::uint32_t n = 0;
    if (!in.F32(m_fInterval) || !in.Count(n, 16))
        return false;
    const char* p = in.Span(16 * static_cast<std::size_t>(n));
    auto depths = std::make_shared<NumberColumn>();
    NumberColumn values;
    for (std::uint32_t i = 0; i < n; ++i, p += 16) {
        AddNumber(*depths, GetF64(p));
        AddNumber(values, GetF64(p + 8));
    }
    m_arrData.Adopt(std::move(depths), std::move(values));
    return true;
}

void CCurverClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    if (!m_arrData.SharesDepths()) {
        ForEachRun(m_arrData, [&](const auto* depths, const auto* values, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                out.NumberRow(depths[i], values[i]);
        });
        return;
    }
    // Depths that other curves share are written once for all of them.
    const RenderedNumbers& depths = m_arrData.Depths().Rendered();
    std::size_t row = 0;
    ForEachRun(m_arrData, [&](const auto*, const auto* values, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++row) {
            const std::size_t start = depths.Start(row);
            out.TextNumberRow(depths.text.data() + start, depths.ends[row] - start, values[i]);
        }
    });
}

}  // namespace vorlane
