// CSymbolClipbard: its text reader and its part of the symbol format.
#include "kit/CSymbolClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Reads, encodes, decodes and renders symbols through the record store of m_arrSymbols; the code
// is one word and the label takes the rest, so "10 A1 old well" gives code "A1" and label "old
// well".
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Word, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CSymbolClipbard::ReadText(const char* text, std::size_t size)
{
    return m_arrSymbols.Store().ReadRows(text, size, kShape);
}

void CSymbolClipbard::EncodeBody(KitWriter& out) const
{
    m_arrSymbols.Store().Encode(out);
}

bool CSymbolClipbard::DecodeBody(KitReader& in)
{
    return m_arrSymbols.Store().Decode(in);
}

void CSymbolClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("CODE"));
    out.Cell("LABEL");
    out.EndRow();
    RenderKitRecords(out, m_arrSymbols.Store());
}

}  // namespace vorlane
