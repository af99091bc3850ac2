// CCoreClipbard: its text reader and its part of the core format.
#include "kit/CCoreClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CCoreClipbard::ReadText(std::vector<char>& text)
{
    std::vector<CoreInterval> rows;
    if (!ReadKitRows(text, kShape, rows, [](const KitRow& r) { return CoreInterval{r.Float(0), r.Float(1), r.Text(2)}; }))
        return false;
    m_arrCores.Adopt(std::move(rows));
    return true;
}

void CCoreClipbard::EncodeBody(KitWriter& out) const
{
    PutRecords(out, m_arrCores, [](KitWriter& w, const CoreInterval& c) {
        w.F32(c.top);
        w.F32(c.bottom);
        w.Str(c.text);
    });
}

bool CCoreClipbard::DecodeBody(KitReader& in)
{
    return GetRecords(in, m_arrCores, 12, [](KitReader& r, CoreInterval& c) {
        return r.F32(c.top) && r.F32(c.bottom) && r.Str(c.text);
    });
}

void CCoreClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    out.Cell(ColumnName("DESCRIPTION"));
    out.EndRow();
    RenderRecords(out, m_arrCores, [](KitTextWriter& w, const CoreInterval& c) {
        w.Cell(c.top);
        w.Cell(c.bottom);
        w.Cell(c.text);
    });
}

}  // namespace vorlane
