// CCurverClipboard: the curve's points, its text reader and its part of the curve format.
#include "kit/CCurverClipboard.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <type_traits>

#include "kit/KitRowReader.h"
#include "platform/Exceptions.h"
#include "platform/ParallelParts.h"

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

// Calls f(depths, values, n, chunk) for each run of points whose depths and values lie in
// chunk each, from chunk first up to chunk last, with the runs' element types (float or
// double).
template <class F>
void ForEachRun(const CurvePointArray& points, std::size_t first, std::size_t last, F f)
{
    const NumberColumn& d = points.Depths();
    const NumberColumn& v = points.Values();
    const std::size_t size = v.Size();
    for (std::size_t c = first; c < last; ++c) {
        const std::size_t n = std::min(NumberColumn::kChunk, size - c * NumberColumn::kChunk);
        if (d.HoldsDoubles() && v.HoldsDoubles())
            f(d.Doubles(c), v.Doubles(c), n, c);
        else if (d.HoldsDoubles())
            f(d.Doubles(c), v.Floats(c), n, c);
        else if (v.HoldsDoubles())
            f(d.Floats(c), v.Doubles(c), n, c);
        else
            f(d.Floats(c), v.Floats(c), n, c);
    }
}

// Calls part(first, last) for the chunks of the points split into parts run side by side
// (see RunParts); small curves are one part on the caller's thread.
template <class Part>
void ForEachPart(const CurvePointArray& points, Part part)
{
    const std::size_t chunks = points.Values().Chunks();
    const int parts = PartsFor(chunks, NumberColumn::kChunksPerPart);
    RunParts(parts, [&](int i) { part(chunks * i / parts, chunks * (i + 1) / parts, i); });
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
    char* const records = out.Extend(16 * n);
    if (!records)
        return;  // counting only
    ForEachPart(m_arrData, [&](std::size_t first, std::size_t last, int) {
        ForEachRun(m_arrData, first, last, [&](const auto* depths, const auto* values, std::size_t count, std::size_t c) {
            char* p = records + 16 * c * NumberColumn::kChunk;
            for (std::size_t i = 0; i < count; ++i, p += 16) {
                PutF64(p, depths[i]);
                PutF64(p + 8, values[i]);
            }
        });
    });
}

bool CCurverClipboard::DecodeBody(KitReader& in)
{
    std::uint32_t n = 0;
    if (!in.F32(m_fInterval) || !in.Count(n, 16))
        return false;
    const char* records = in.Span(16 * static_cast<std::size_t>(n));
    // Both columns as floats, as the block was made from, each as doubles again should one of
    // its numbers not be exactly a float (NaN and infinities are kept as doubles too).
    const std::size_t chunks = (n + NumberColumn::kChunk - 1) / NumberColumn::kChunk;
    std::vector<unsigned char> notFloat(chunks);  // per chunk: 1 a depth, 2 a value
    auto read = [records](std::size_t chunk, std::size_t offset, auto* numbers, std::size_t count) {
        using Number = std::remove_pointer_t<decltype(numbers)>;
        const char* p = records + 16 * chunk * NumberColumn::kChunk + offset;
        bool exact = true;
        for (std::size_t i = 0; i < count; ++i, p += 16) {
            const double v = GetF64(p);
            numbers[i] = static_cast<Number>(v);
            exact &= std::fabs(v) <= FLT_MAX && static_cast<double>(numbers[i]) == v;
        }
        return exact;
    };
    auto depths = std::make_shared<NumberColumn>();
    NumberColumn values;
    NumberColumn::Fill(*depths, false, values, false, n, [&](std::size_t c, auto* d, auto* v, std::size_t count) {
        notFloat[c] = static_cast<unsigned char>((read(c, 0, d, count) ? 0 : 1) | (read(c, 8, v, count) ? 0 : 2));
    });
    unsigned char any = 0;
    for (unsigned char f : notFloat)
        any |= f;
    auto again = [&](std::size_t offset) {
        return [&, offset](std::size_t c, auto* numbers, std::size_t count) { read(c, offset, numbers, count); };
    };
    if (any & 1)
        depths->Fill(n, true, again(0));
    if (any & 2)
        values.Fill(n, true, again(8));
    m_arrData.Adopt(std::move(depths), std::move(values));
    return true;
}

void CCurverClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    // Depths that other curves share are written once for all of them, before the parts start.
    const RenderedNumbers* shared = m_arrData.SharesDepths() ? &m_arrData.Depths().Rendered() : nullptr;
    std::vector<KitTextWriter> parts(kMaxParts);
    ForEachPart(m_arrData, [&](std::size_t first, std::size_t last, int part) {
        KitTextWriter text;  // its own, not next to the other parts' (no cache line shared)
        ForEachRun(m_arrData, first, last, [&](const auto* depths, const auto* values, std::size_t count, std::size_t c) {
            if (!shared) {
                for (std::size_t i = 0; i < count; ++i)
                    text.NumberRow(depths[i], values[i]);
                return;
            }
            const RenderedNumbers::Chunk& rendered = shared->chunks[c];
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t start = rendered.Start(i);
                text.TextNumberRow(rendered.text.data() + start, rendered.ends[i] - start, values[i]);
            }
        });
        parts[static_cast<std::size_t>(part)] = std::move(text);
    });
    for (KitTextWriter& text : parts)
        out.Append(std::move(text));
}

}  // namespace vorlane
