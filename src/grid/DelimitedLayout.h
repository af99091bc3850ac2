// DelimitedLayout: a comma- or tab-separated export. Every line that holds a visible byte is
// a row of one cell per field, empty fields included; quoted fields are unquoted when read.
#pragma once

#include "grid/TextLayout.h"

namespace vorlane {

class DelimitedLayout final : public TextLayout {
public:
    // The text's delimiter, ',' or '\t', when it is such an export, else kNoDelimiter: decided
    // once per text, before it is indexed.
    static char DelimiterOf(const GridText& text);

    DelimitedLayout(GridText& text, char delimiter) : TextLayout(text), m_delimiter(delimiter) {}

    void Index() override;
    // A field's own text: no run over the fields after it.
    std::string TextRun(int column, int row, int) const override { return CellText(column, row); }
    void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                     std::size_t last) const override;

private:
    const char* CellEnd(const char* first, const char* end) const override;
    std::string TextOf(const char* first, const char* last) const override;
    double NumberOf(const char* first, const char* last) const override;
    bool KeepsEmptyCells() const override { return true; }
    // Records the fields of the line [first, last) as a row of the part when it holds a
    // visible byte.
    void AddFields(IndexPart& part, std::uint32_t first, std::uint32_t last) const;

    char m_delimiter;
};

}  // namespace vorlane
