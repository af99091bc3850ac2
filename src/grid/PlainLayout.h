// PlainLayout: a text split at blanks and commas. Every line (ended by LF or CR LF) that
// holds a visible byte is a row; its cells are the runs of bytes between tabs, spaces, commas
// and zero bytes, and a cell's end is found by scanning on.
#pragma once

#include "grid/TextLayout.h"

namespace vorlane {

class PlainLayout final : public TextLayout {
public:
    using TextLayout::TextLayout;

    void Index() override;
    void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                     std::size_t last) const override;

private:
    const char* CellEnd(const char* first, const char* end) const override;
    double NumberOf(const char* first, const char* last) const override;
    // Records the cells of the line [first, last) as a row of the part when it holds a
    // visible byte.
    void AddLine(IndexPart& part, std::uint32_t first, std::uint32_t last) const;
};

}  // namespace vorlane
