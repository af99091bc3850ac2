// NamePicker: the entries of a column's picker, and where a step through them lands.
#include "platform/NamePicker.h"

#include <algorithm>

namespace vorlane {

NamePicker::NamePicker(const GridView& view, int column)
    : m_column(column), m_entries{kClearEntry}, m_current(view.ColumnName(column))
{
    for (std::string& name : view.OfferedNames()) {
        if (m_opening == kNoEntry && name == m_current)
            m_opening = static_cast<int>(m_entries.size());
        m_entries.push_back(std::move(name));
    }
}

std::string NamePicker::NameOf(int entry) const
{
    if (entry <= 0 || entry >= static_cast<int>(m_entries.size()))
        return std::string();
    return m_entries[static_cast<std::size_t>(entry)];
}

int NamePicker::Step(int from, int step) const
{
    const int last = static_cast<int>(m_entries.size()) - 1;  // the clearing entry is always there
    const int to = from < 0 ? (step > 0 ? 0 : last) : from + step;
    return std::clamp(to, 0, last);
}

}  // namespace vorlane
