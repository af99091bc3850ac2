// CTextLayClipboard: its text reader and its part of the text-layer format.
#include "kit/CTextLayClipboard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CTextLayClipboard::ReadText(std::vector<char>& text)
{
    std::vector<TOP_BOT_TEXT> rows;
    if (!ReadKitRows(text, kShape, rows, [](const KitRow& r) {
            TOP_BOT_TEXT t;
            t.top = r.Float(0);
            t.bottom = r.Float(1);
            t.text = r.Text(2);
            return t;
        }))
        return false;
    m_fTopDepth = rows.front().top;
    m_fBottomDepth = rows.back().bottom;
    m_arrTexts.Adopt(std::move(rows));
    return true;
}

void CTextLayClipboard::EncodeBody(KitWriter& out) const
{
    out.F32(m_fTopDepth);
    out.F32(m_fBottomDepth);
    PutRecords(out, m_arrTexts, [](KitWriter& w, const TOP_BOT_TEXT& t) {
        w.F32(t.top);
        w.F32(t.bottom);
        w.Str(t.text);
        w.I32(t.nStyle);
    });
}

bool CTextLayClipboard::DecodeBody(KitReader& in)
{
    return in.F32(m_fTopDepth) && in.F32(m_fBottomDepth) &&
           GetRecords(in, m_arrTexts, 16, [](KitReader& r, TOP_BOT_TEXT& t) {
               std::int32_t style = 0;
               const bool ok = r.F32(t.top) && r.F32(t.bottom) && r.Str(t.text) && r.I32(style);
               t.nStyle = style;
               return ok;
           });
}

void CTextLayClipboard::RenderText(KitTextWriter& out) const
{
    out.Cell("TOP");
    out.Cell("BOTTOM");
    out.Cell(ColumnName("TEXT"));
    out.EndRow();
    RenderRecords(out, m_arrTexts, [](KitTextWriter& w, const TOP_BOT_TEXT& t) {
        w.Cell(t.top);
        w.Cell(t.bottom);
        w.Cell(t.text);
    });
}

}  // namespace vorlane
