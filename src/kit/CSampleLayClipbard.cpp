// CSampleLayClipbard: its text reader and its part of the sample format.
#include "kit/CSampleLayClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Reads, encodes, decodes and renders samples through the record store of m_arrSamples; the remark
// may be missing, so "10 0.5" gives a sample with an empty text.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CSampleLayClipbard::ReadText(const char* text, std::size_t size)
{
    return m_arrSamples.Store().ReadRows(text, size, kShape);
}

void CSampleLayClipbard::EncodeBody(KitWriter& out) const
{
    m_arrSamples.Store().Encode(out);
}

bool CSampleLayClipbard::DecodeBody(KitReader& in)
{
    return m_arrSamples.Store().Decode(in);
}

void CSampleLayClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    // The object's name heads the value, the second column, since the remark comes last.
    out.Cell(ColumnName("VALUE"));
    out.Cell("REMARK");
    out.EndRow();
    RenderKitRecords(out, m_arrSamples.Store());
}

}  // namespace vorlane
