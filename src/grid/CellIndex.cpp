// CellIndex: rows of one-byte steps between cell starts, and the far cells beside them.
#include "grid/CellIndex.h"

#include <algorithm>
#include <type_traits>

#include "platform/ParallelParts.h"

namespace vorlane {

void CellIndex::Clear()
{
    m_firstCell = {};
    m_firstStep = {0};
    m_steps = Array<std::uint8_t>(kPadding, 0);
    m_far = {};
    m_mark = {};
}

void CellIndex::Reserve(std::size_t rows, std::size_t cells)
{
    m_firstCell.reserve(rows);
    m_firstStep.reserve(rows + 1);
    m_steps.reserve(cells + kPadding);
    m_mark.reserve(cells / kMarkSteps);
}

void CellIndex::AddRow(const std::uint32_t* starts, std::size_t count)
{
    const std::uint32_t used = m_firstStep.back();
    const std::size_t steps = count > 1 ? count - 1 : 0;
    m_steps.resize(used + steps + kPadding);
    std::uint8_t* out = m_steps.data() + used;
    std::memset(out + steps, 0, kPadding);  // the bytes past the steps are zeros
    for (std::size_t i = 0; i < steps; ++i) {
        const std::uint32_t distance = starts[i + 1] - starts[i];
        if (distance < kFar) {
            out[i] = static_cast<std::uint8_t>(distance);
            continue;
        }
        out[i] = kFar;
        m_far.push_back({static_cast<std::uint32_t>(used + i), starts[i + 1]});
    }
    m_firstCell.push_back(count ? starts[0] : kNoCells);
    m_firstStep.push_back(static_cast<std::uint32_t>(used + steps));
    m_mark.resize((used + steps) / kMarkSteps);
    PutMarks(Rows() - 1);
}

void CellIndex::PutMarks(std::size_t row)
{
    const std::size_t first = m_firstStep[row];
    const std::size_t end = m_firstStep[row + 1];
    std::uint32_t at = m_firstCell[row];
    std::size_t from = first;
    // a mark after step s - 1 belongs to the row when first < s <= end
    for (std::size_t s = (first / kMarkSteps + 1) * kMarkSteps; s <= end; s += kMarkSteps) {
        at = Walk(at, from, s - from);
        from = s;
        m_mark[s / kMarkSteps - 1] = at;
    }
}

void CellIndex::ShrinkToFit()
{
    // a copy of the exact size (shrink_to_fit would hide that memory ran out)
    const auto shrink = [](auto& v) {
        if (v.capacity() > v.size() + v.size() / 4 + 4096)
            std::remove_reference_t<decltype(v)>(v.begin(), v.end()).swap(v);
    };
    shrink(m_firstCell);
    shrink(m_firstStep);
    shrink(m_steps);
    shrink(m_far);
    shrink(m_mark);
}

CellIndex CellIndex::Join(std::vector<CellIndex> parts)
{
    if (parts.size() == 1)
        return std::move(parts[0]);
    struct Place {
        std::size_t row = 0, step = 0, far = 0;  // where a part's first row, step and far cell go
    };
    std::vector<Place> at(parts.size() + 1);
    for (std::size_t i = 0; i < parts.size(); ++i)
        at[i + 1] = {at[i].row + parts[i].Rows(), at[i].step + parts[i].StepCount(), at[i].far + parts[i].m_far.size()};
    const Place& total = at.back();
    CellIndex joined;
    joined.m_firstCell.resize(total.row);
    joined.m_firstStep.resize(total.row + 1);
    joined.m_steps.resize(total.step + kPadding);
    joined.m_far.resize(total.far);
    RunParts(static_cast<int>(parts.size()), [&](int i) {
        const CellIndex& part = parts[static_cast<std::size_t>(i)];
        const Place& to = at[static_cast<std::size_t>(i)];
        const auto step = static_cast<std::uint32_t>(to.step);
        std::copy(part.m_firstCell.begin(), part.m_firstCell.end(), joined.m_firstCell.begin() + to.row);
        std::transform(part.m_firstStep.begin(), part.m_firstStep.end() - 1, joined.m_firstStep.begin() + to.row,
                       [&](std::uint32_t s) { return s + step; });
        std::copy_n(part.m_steps.begin(), part.StepCount(), joined.m_steps.begin() + to.step);
        std::transform(part.m_far.begin(), part.m_far.end(), joined.m_far.begin() + to.far,
                       [&](const FarCell& far) { return FarCell{far.step + step, far.start}; });
    });
    joined.m_firstStep.back() = static_cast<std::uint32_t>(total.step);
    std::memset(joined.m_steps.data() + total.step, 0, kPadding);
    // the marks once every part is in (a far step is looked up among all parts' far cells)
    joined.m_mark.resize(total.step / kMarkSteps);
    RunParts(static_cast<int>(parts.size()), [&](int i) {
        const std::size_t from = at[static_cast<std::size_t>(i)].row;
        for (std::size_t row = from; row < at[static_cast<std::size_t>(i) + 1].row; ++row)
            joined.PutMarks(row);
    });
    return joined;
}

std::size_t CellIndex::Bytes() const
{
    return m_firstCell.capacity() * sizeof(std::uint32_t) + m_firstStep.capacity() * sizeof(std::uint32_t) +
           m_steps.capacity() + m_far.capacity() * sizeof(FarCell) + m_mark.capacity() * sizeof(std::uint32_t);
}

std::uint32_t CellIndex::StepFrom(std::uint32_t at, std::size_t step, std::size_t count) const
{
    for (const std::size_t last = step + count; step < last; ++step) {
        const std::uint8_t d = m_steps[step];
        at = d == kFar ? FarStart(step) : at + d;
    }
    return at;
}

std::uint32_t CellIndex::FarStart(std::size_t step) const
{
    // Meant only for a step that holds kFar: AddRow gives each of those an entry, in step order,
    // so the search lands on it.
    const auto it = std::lower_bound(m_far.begin(), m_far.end(), step,
                                     [](const FarCell& far, std::size_t s) { return far.step < s; });
    return it->start;
}

}  // namespace vorlane
