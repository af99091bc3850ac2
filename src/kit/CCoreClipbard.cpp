// CCoreClipbard: its text reader and its part of the core format.
#include "kit/CCoreClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Reads, encodes, decodes and renders core intervals through the record store of m_arrCores; a row
// needs its two depths, while the description may be missing, so "10 20" gives an interval with an
// empty text.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CCoreClipbard::ReadText(const char* text, std::size_t size)
{
    return m_arrCores.Store().ReadRows(text, size, kShape);
}

void CCoreClipbard::EncodeBody(KitWriter& out) const
{
    m_arrCores.Store().Encode(out);
}

bool CCoreClipbard::DecodeBody(KitReader& in)
{
    return m_arrCores.Store().Decode(in);
}

void CCoreClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    // The object's name, if any, heads this column.
    out.Cell(ColumnName("DESCRIPTION"));
    out.EndRow();
    RenderKitRecords(out, m_arrCores.Store());
}

}  // namespace vorlane
