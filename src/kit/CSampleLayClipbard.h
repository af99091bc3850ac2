// CSampleLayClipbard: samples: a value measured at a depth, with a remark.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct SamplePoint {
    float depth = 0;
    float value = 0;  // kKitNullValue when missing
    CString text;     // remark; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<SamplePoint> {
    static constexpr KitRecordLayout kLayout = {{KitField::F32, KitField::F32, KitField::Str}, 3};
    static void Put(KitWriter& out, const SamplePoint& r)
    {
        out.F32(r.depth);
        out.F32(r.value);
        out.Str(r.text);
    }
    static bool Get(KitReader& in, SamplePoint& r)
    {
        return in.F32(r.depth) && in.F32(r.value) && in.Str(r.text);
    }
};

class CSampleLayClipbard : public CClipBoadBase {
public:
    KitRecordArray<SamplePoint> m_arrSamples;  // in the order given

    KitKind Kind() const override { return KitKind::Sample; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrSamples.Store(); }

protected:
    // Rows "depth value remark" (remark: the rest of the line, may be empty).
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
