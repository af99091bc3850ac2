// CTextLayClipboard: its text reader and its part of the text-layer format.
#include "kit/CTextLayClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Passes text intervals through the record store of m_arrTexts and keeps a depth range beside
// them, which goes ahead of the records in the block.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

const KitRowShape* CTextLayClipboard::RowShape() const
{
    return &kShape;
}

bool CTextLayClipboard::ReadText(const char* text, std::size_t size)
{
    if (!m_arrTexts.Store().ReadRows(text, size, kShape))
        return false;
    // Index 0 exists because a successful read has at least one row. Rows 10 to 20 and 20 to 35
    // give the range 10 to 35.
    m_fTopDepth = m_arrTexts[0].top;
    m_fBottomDepth = m_arrTexts[m_arrTexts.GetSize() - 1].bottom;
    return true;
}

void CTextLayClipboard::EncodeBody(KitWriter& out) const
{
    out.F32(m_fTopDepth);
    out.F32(m_fBottomDepth);
    m_arrTexts.Store().Encode(out);
}

bool CTextLayClipboard::DecodeBody(KitReader& in)
{
    return in.F32(m_fTopDepth) && in.F32(m_fBottomDepth) && m_arrTexts.Store().Decode(in);
}

void CTextLayClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    out.Cell(ColumnName("TEXT"));
    out.EndRow();
    RenderKitRecords(out, m_arrTexts.Store());
}

}  // namespace vorlane
