// TextLayout: cell access over the index, and names pre-selected from a header row.
#include <unordered_set>

#include "grid/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "text/Bytes.h"

namespace vorlane {

namespace {

// A first cell that stands before a header's names: a section mark ("~A") or the item-name
// word of a name line.
bool IsHeaderMarker(const char* first, const char* last)
{
    static const char kItemName[] = "项目名称";
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n > 0 && *first == '~')
        return true;
    return std::search(first, last, kItemName, kItemName + sizeof kItemName - 1) != last;
}

std::string TrimmedBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The words exports write for a missing value: no evidence that a column holds texts.
bool IsMissingValueWord(const std::string& text)
{
    static const char* const kWords[] = {"nan", "-nan", "na", "n/a", "#n/a", "null", "none", "-1.#ind", "1.#qnan", "-1.#qnan"};
    for (const char* word : kWords) {
        if (SameIgnoringAsciiCase(text.data(), text.size(), word, std::strlen(word)))
            return true;
    }
    return false;
}

}  // namespace

bool TextLayout::CellBytes(int column, int row, const char*& first, const char*& last) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= CellCount(row))
        return false;
    const std::uint32_t start = m_text.cells.Start(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
    first = m_text.bytes.data() + start;
    last = CellEnd(first, m_text.bytes.data() + m_text.bytes.size());
    return true;
}

std::string TextLayout::CellText(int column, int row) const
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return std::string();
    return TextOf(first, last);
}

std::string TextLayout::TextRun(int column, int row, int endColumn) const
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return std::string();
    const int cells = CellCount(row);
    const char* end = nullptr;
    if (endColumn > column && endColumn < cells)
        end = m_text.bytes.data() + m_text.cells.Start(static_cast<std::size_t>(row), static_cast<std::size_t>(endColumn));
    else
        CellBytes(cells - 1, row, last, end);
    while (end != first && !IsCellByte(end[-1]))
        --end;
    return std::string(first, end);
}

bool TextLayout::IsNumericCell(int column, int row) const
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return false;
    return !std::isnan(NumberOf(first, last));
}

void TextLayout::PreselectNames(const OfferedNames& offered, std::vector<std::string>& names, bool textColumns)
{
    const int last = std::min(kHeaderSearchRows, RowCount() - 1);
    for (int row = 0; row < last; ++row) {
        m_dataRow = PreselectFromRow(row, offered, names, textColumns);
        if (m_dataRow >= 0)
            return;
    }
}

bool TextLayout::RowHasNumber(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const int cells = CellCount(row);
    for (int c = 0; c < cells; ++c) {
        if (IsNumericCell(c, row))
            return true;
    }
    return false;
}

int TextLayout::PreselectFromRow(int row, const OfferedNames& offered, std::vector<std::string>& names,
                                 bool textColumns) const
{
    int data = row + 1;
    if (!RowHasNumber(data) && RowHasNumber(data + 1))
        ++data;  // a units row (no numbers) between the names and the data
    if (!RowHasNumber(data))
        return -1;
    const int cells = CellCount(row);
    const int dataCells = CellCount(data);
    const char* first = nullptr;
    const char* last = nullptr;
    int skip = 0;
    if (cells == dataCells + 1 && CellBytes(0, row, first, last) && IsHeaderMarker(first, last))
        skip = 1;
    else if (cells != dataCells && !KeepsEmptyCells())
        return -1;

    std::vector<const std::string*> matches;
    bool named = false;
    for (int c = skip; c < cells; ++c) {
        if (KeepsEmptyCells() && CellText(c, row).empty()) {
            matches.push_back(nullptr);
            continue;
        }
        const std::string* match = IsNumericCell(c, row) ? nullptr : offered.Find(CellText(c, row));
        if (!match)
            return -1;
        matches.push_back(match);
        named = true;
    }
    if (!named)
        return -1;
    std::unordered_set<const std::string*> taken;  // a name names its first column alone
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i] && !taken.count(matches[i]) && (textColumns || !HoldsTexts(static_cast<int>(i), data))) {
            names[i] = *matches[i];
            taken.insert(matches[i]);
        }
    }
    return data;
}

bool TextLayout::HoldsTexts(int column, int dataRow) const
{
    const int lastRow = std::min(RowCount(), dataRow + kHeaderSearchRows);
    bool texts = false;
    for (int r = dataRow; r < lastRow; ++r) {
        const std::string text = TrimmedBlanks(CellText(column, r));
        if (text.empty() || IsMissingValueWord(text))
            continue;
        if (IsNumericCell(column, r))
            return false;
        texts = true;
    }
    return texts;
}

}  // namespace vorlane
