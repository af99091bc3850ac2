// CLithoClipboard: its text reader and its part of the lithology format.
#include "kit/CLithoClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Reads, encodes, decodes and renders lithology intervals through the record store of m_arrLithos;
// the code column is required text, so "10 20 12" is a row and "10 20" is not.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::Text}, 3, true};

}  // namespace

bool CLithoClipboard::ReadText(const char* text, std::size_t size)
{
    return m_arrLithos.Store().ReadRows(text, size, kShape);
}

void CLithoClipboard::EncodeBody(KitWriter& out) const
{
    m_arrLithos.Store().Encode(out);
}

bool CLithoClipboard::DecodeBody(KitReader& in)
{
    return m_arrLithos.Store().Decode(in);
}

void CLithoClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    // The object's name, if any, replaces CODE as this heading.
    out.Cell(ColumnName("CODE"));
    out.EndRow();
    RenderKitRecords(out, m_arrLithos.Store());
}

}  // namespace vorlane
