// CPropLayClipboard: its text reader and its part of the property-layer format.
#include "kit/CPropLayClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::Number}, 3, true};

}  // namespace

bool CPropLayClipboard::ReadText(const char* text, std::size_t size)
{
    std::vector<PropLayInterval> rows;
    if (!ReadKitRows(text, size, kShape, rows, [](const KitRow& r) { return PropLayInterval{r.Float(0), r.Float(1), r.Float(2)}; }))
        return false;
    m_arrLayers.Adopt(std::move(rows));
    return true;
}

void CPropLayClipboard::EncodeBody(KitWriter& out) const
{
    PutRecords(out, m_arrLayers, [](KitWriter& w, const PropLayInterval& l) {
        w.F32(l.top);
        w.F32(l.bottom);
        w.F32(l.value);
    });
}

bool CPropLayClipboard::DecodeBody(KitReader& in)
{
    return GetRecords(in, m_arrLayers, 12, [](KitReader& r, PropLayInterval& l) {
        return r.F32(l.top) && r.F32(l.bottom) && r.F32(l.value);
    });
}

void CPropLayClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    RenderRecords(out, m_arrLayers, [](KitTextWriter& w, const PropLayInterval& l) {
        w.Cell(l.top);
        w.Cell(l.bottom);
        w.Cell(l.value);
    });
}

}  // namespace vorlane
