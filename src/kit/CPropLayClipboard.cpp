// CPropLayClipboard: its text reader and its part of the property-layer format.
#include "kit/CPropLayClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Reads, encodes, decodes and renders property intervals through the record store of m_arrLayers;
// all three columns are numbers, so "10 20 0.5" fits the shape and a word in the third place does
// not.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::Number}, 3, true};

}  // namespace

bool CPropLayClipboard::ReadText(const char* text, std::size_t size)
{
    return m_arrLayers.Store().ReadRows(text, size, kShape);
}

void CPropLayClipboard::EncodeBody(KitWriter& out) const
{
    m_arrLayers.Store().Encode(out);
}

bool CPropLayClipboard::DecodeBody(KitReader& in)
{
    return m_arrLayers.Store().Decode(in);
}

void CPropLayClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    // The object's name, if any, replaces VALUE here.
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    RenderKitRecords(out, m_arrLayers.Store());
}

}  // namespace vorlane
