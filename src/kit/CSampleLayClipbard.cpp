// CSampleLayClipbard: its text reader and its part of the sample format.
#include "kit/CSampleLayClipbard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true};

}  // namespace

bool CSampleLayClipbard::ReadText(std::vector<char>& text)
{
    std::vector<SamplePoint> rows;
    if (!ReadKitRows(text, kShape, rows, [](const KitRow& r) { return SamplePoint{r.Float(0), r.Float(1), r.Text(2)}; }))
        return false;
    m_arrSamples.Adopt(std::move(rows));
    return true;
}

void CSampleLayClipbard::EncodeBody(KitWriter& out) const
{
    PutRecords(out, m_arrSamples, [](KitWriter& w, const SamplePoint& s) {
        w.F32(s.depth);
        w.F32(s.value);
        w.Str(s.text);
    });
}

bool CSampleLayClipbard::DecodeBody(KitReader& in)
{
    return GetRecords(in, m_arrSamples, 12, [](KitReader& r, SamplePoint& s) {
        return r.F32(s.depth) && r.F32(s.value) && r.Str(s.text);
    });
}

void CSampleLayClipbard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("VALUE"));
    out.Cell("REMARK");
    out.EndRow();
    RenderRecords(out, m_arrSamples, [](KitTextWriter& w, const SamplePoint& s) {
        w.Cell(s.depth);
        w.Cell(s.value);
        w.Cell(s.text);
    });
}

}  // namespace vorlane
