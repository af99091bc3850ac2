// CLithoClipboard: a lithology column: depth intervals, each with its lithology code.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct LithoInterval {
    float top = 0;
    float bottom = 0;
    CString code;  // the lithology as written: a number or a word ("12", "砂岩")
};

template <>
struct KitRecordCodec<LithoInterval> {
    static constexpr KitRecordLayout kLayout = {{KitField::F32, KitField::F32, KitField::Str}, 3};
    static void Put(KitWriter& out, const LithoInterval& r)
    {
        out.F32(r.top);
        out.F32(r.bottom);
        out.Str(r.code);
    }
    static bool Get(KitReader& in, LithoInterval& r)
    {
        return in.F32(r.top) && in.F32(r.bottom) && in.Str(r.code);
    }
};

class CLithoClipboard : public CClipBoadBase {
public:
    KitRecordArray<LithoInterval> m_arrLithos;  // in the order given

    KitKind Kind() const override { return KitKind::Litho; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrLithos.Store(); }

protected:
    // Rows "top bottom code" (code: the rest of the line, not empty).
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
