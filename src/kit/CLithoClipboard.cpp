// CLithoClipboard: its text reader and its part of the lithology format.
#include "kit/CLithoClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::Text}, 3, true};

}  // namespace

bool CLithoClipboard::ReadText(std::vector<char>& text)
{
    std::vector<LithoInterval> rows;
    if (!ReadKitRows(text, kShape, rows, [](const KitRow& r) { return LithoInterval{r.Float(0), r.Float(1), r.Text(2)}; }))
        return false;
    m_arrLithos.Adopt(std::move(rows));
    return true;
}

void CLithoClipboard::EncodeBody(KitWriter& out) const
{
    PutRecords(out, m_arrLithos, [](KitWriter& w, const LithoInterval& l) {
        w.F32(l.top);
        w.F32(l.bottom);
        w.Str(l.code);
    });
}

bool CLithoClipboard::DecodeBody(KitReader& in)
{
    return GetRecords(in, m_arrLithos, 12, [](KitReader& r, LithoInterval& l) {
        return r.F32(l.top) && r.F32(l.bottom) && r.Str(l.code);
    });
}

void CLithoClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    out.Cell(ColumnName("CODE"));
    out.EndRow();
    RenderRecords(out, m_arrLithos, [](KitTextWriter& w, const LithoInterval& l) {
        w.Cell(l.top);
        w.Cell(l.bottom);
        w.Cell(l.code);
    });
}

}  // namespace vorlane
