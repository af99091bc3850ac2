// CSymbolClipbard: its text reader and its part of the symbol format.
#include "kit/CSymbolClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Word, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CSymbolClipbard::ReadText(std::vector<char>& text)
{
    std::vector<SymbolPoint> rows;
    if (!ReadKitRows(text, kShape, rows, [](const KitRow& r) { return SymbolPoint{r.Float(0), r.Text(1), r.Text(2)}; }))
        return false;
    m_arrSymbols.Adopt(std::move(rows));
    return true;
}

void CSymbolClipbard::EncodeBody(KitWriter& out) const
{
    PutRecords(out, m_arrSymbols, [](KitWriter& w, const SymbolPoint& s) {
        w.F32(s.depth);
        w.Str(s.code);
        w.Str(s.text);
    });
}

bool CSymbolClipbard::DecodeBody(KitReader& in)
{
    return GetRecords(in, m_arrSymbols, 12, [](KitReader& r, SymbolPoint& s) {
        return r.F32(s.depth) && r.Str(s.code) && r.Str(s.text);
    });
}

void CSymbolClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("CODE"));
    out.Cell("LABEL");
    out.EndRow();
    RenderRecords(out, m_arrSymbols, [](KitTextWriter& w, const SymbolPoint& s) {
        w.Cell(s.depth);
        w.Cell(s.code);
        w.Cell(s.text);
    });
}

}  // namespace vorlane
