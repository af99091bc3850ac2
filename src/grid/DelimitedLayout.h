// DelimitedLayout: a comma-, semicolon- or tab-separated export. Every line that holds a
// visible byte is a row of one cell per field, empty fields included, whatever the count of
// the header's; quoted fields are unquoted when read, and numbers read the file's commas as
// its format says.
#pragma once

#include "grid/DelimitedFields.h"
#include "grid/TextLayout.h"

namespace vorlane {

class DelimitedLayout final : public TextLayout {
public:
    // The text's format: its delimiter when it is such an export (else kNoDelimiter) and how
    // its commas read in numbers; decided once per text, before it is indexed.
    static DelimitedFormat FormatOf(const GridText& text);

    DelimitedLayout(GridText& text, const DelimitedFormat& format) : TextLayout(text), m_format(format) {}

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

    DelimitedFormat m_format;
};

}  // namespace vorlane
