// CellIndex: rows of one-byte steps between cell starts, and the far cells beside them.
#include "grid/CellIndex.h"

#include <algorithm>
#include <type_traits>

namespace vorlane {

void CellIndex::Clear()
{
    m_firstCell = {};
    m_firstStep = {0};
    m_steps = std::vector<std::uint8_t>(8);
    m_far = {};
}

void CellIndex::Reserve(std::size_t rows, std::size_t cells)
{
    m_firstCell.reserve(rows);
    m_firstStep.reserve(rows + 1);
    m_steps.reserve(cells + 8);
}

void CellIndex::AddRow(const std::uint32_t* starts, std::size_t count)
{
    const std::uint32_t used = m_firstStep.back();
    const std::size_t steps = count > 1 ? count - 1 : 0;
    m_steps.resize(used + steps + 8);  // the new bytes past the steps are zeros
    std::uint8_t* out = m_steps.data() + used;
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
}

std::size_t CellIndex::Bytes() const
{
    return m_firstCell.capacity() * sizeof(std::uint32_t) + m_firstStep.capacity() * sizeof(std::uint32_t) +
           m_steps.capacity() + m_far.capacity() * sizeof(FarCell);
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
    const auto it = std::lower_bound(m_far.begin(), m_far.end(), step,
                                     [](const FarCell& far, std::size_t s) { return far.step < s; });
    return it->start;
}

}  // namespace vorlane
