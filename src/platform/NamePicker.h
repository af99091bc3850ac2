// NamePicker: the entries of a grid column's name picker and the steps through them, apart
// from the window that shows them.
//
// Entry 0 clears the column's name; the names the grid offers follow, in their order. The
// picker opens on the entry of the column's name (none when the name is not offered), with
// the name in its field; a step up or down from no entry lands on the last or the first.
#pragma once

#include <string>
#include <vector>

#include "platform/GridView.h"

namespace vorlane {

class NamePicker {
public:
    // The clearing entry's label, as the list shows it.
    static constexpr char kClearEntry[] = "(清除列名)";
    // The entries a line key (Up, Down) and a page key (Page Up, Page Down) move by.
    static constexpr int kLineStep = 1;
    static constexpr int kPageStep = 8;
    static constexpr int kNoEntry = -1;

    NamePicker(const GridView& view, int column);

    int Column() const { return m_column; }
    // The labels of the entries, in list order.
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entry of the column's name as the picker opens; kNoEntry when it is not offered.
    int Opening() const { return m_opening; }
    // The column's name as the picker opens: the field's first text.
    const std::string& Current() const { return m_current; }
    // The name the entry stands for: empty for the clearing entry and for no entry.
    std::string NameOf(int entry) const;
    // The entry a step (negative: up) leads to from entry from (kNoEntry for none), within the
    // list.
    int Step(int from, int step) const;

private:
    int m_column;
    std::vector<std::string> m_entries;
    std::string m_current;
    int m_opening = kNoEntry;
};

}  // namespace vorlane
