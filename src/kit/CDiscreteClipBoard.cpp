// CDiscreteClipBoard: its text reader and its part of the discrete format.
#include "kit/CDiscreteClipBoard.h"

#include "kit/KitRowReader.h"

namespace vorlane {

namespace {

// Carries depth and value pairs between text rows, the block and m_arrPoints, with the depth range
// stored ahead of the points in the block.
const KitRowShape kShape = {{KitColumn::Number, KitColumn::Number}, 2, true};

}  // namespace

bool CDiscreteClipBoard::ReadText(const char* text, std::size_t size)
{
    std::vector<DEPTH_VALUE> points;
    if (!ReadKitRows(text, size, kShape, points, [](const KitRow& r) { return DEPTH_VALUE{r.Float(0), r.Float(1)}; }))
        return false;
    // A successful read has at least one row, so front and back exist; both are read before the
    // points are moved away. Rows at depths 10, 30, 20 give the range 10 to 20, not 30.
    m_fTopDepth = points.front().depth;
    m_fBottomDepth = points.back().depth;
    m_arrPoints.Adopt(std::move(points));
    return true;
}

void CDiscreteClipBoard::EncodeBody(KitWriter& out) const
{
    out.F32(m_fTopDepth);
    out.F32(m_fBottomDepth);
    PutRecords(out, m_arrPoints, [](KitWriter& w, const DEPTH_VALUE& p) {
        w.F32(p.depth);
        w.F32(p.value);
    });
}

bool CDiscreteClipBoard::DecodeBody(KitReader& in)
{
    // Same order as EncodeBody; 8 is the size of one record, two 4-byte floats.
    return in.F32(m_fTopDepth) && in.F32(m_fBottomDepth) &&
           GetRecords(in, m_arrPoints, 8, [](KitReader& r, DEPTH_VALUE& p) {
               return r.F32(p.depth) && r.F32(p.value);
           });
}

void CDiscreteClipBoard::RenderText(KitTextWriter& out) const
{
    out.Cell("DEPTH");
    out.Cell(ColumnName("VALUE"));
    out.EndRow();
    RenderRecords(out, m_arrPoints, [](KitTextWriter& w, const DEPTH_VALUE& p) {
        w.Cell(p.depth);
        w.Cell(p.value);
    });
}

}  // namespace vorlane
