// CSymbolClipbard: symbols placed at depths: a symbol code and a label for each.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct SymbolPoint {
    float depth = 0;
    CString code;  // the symbol as written: one word, a number or a name
    CString text;  // label; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<SymbolPoint> {
    static constexpr KitRecordLayout kLayout = {{KitField::F32, KitField::Str, KitField::Str}, 3};
    static void Put(KitWriter& out, const SymbolPoint& r)
    {
        out.F32(r.depth);
        out.Str(r.code);
        out.Str(r.text);
    }
    static bool Get(KitReader& in, SymbolPoint& r)
    {
        return in.F32(r.depth) && in.Str(r.code) && in.Str(r.text);
    }
};

class CSymbolClipbard : public CClipBoadBase {
public:
    KitRecordArray<SymbolPoint> m_arrSymbols;  // in the order given

    KitKind Kind() const override { return KitKind::Symbol; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrSymbols.Store(); }

protected:
    // Rows "depth code label" (code: one token; label: the rest of the line, may be empty).
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
