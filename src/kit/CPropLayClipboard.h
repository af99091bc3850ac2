// CPropLayClipboard: property layers: depth intervals, each with one property value.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct PropLayInterval {
    float top = 0;
    float bottom = 0;
    float value = 0;  // kKitNullValue when missing
};

template <>
struct KitRecordCodec<PropLayInterval> {
    static constexpr KitRecordLayout kLayout = {{KitField::F32, KitField::F32, KitField::F32}, 3};
    static void Put(KitWriter& out, const PropLayInterval& r)
    {
        out.F32(r.top);
        out.F32(r.bottom);
        out.F32(r.value);
    }
    static bool Get(KitReader& in, PropLayInterval& r)
    {
        return in.F32(r.top) && in.F32(r.bottom) && in.F32(r.value);
    }
};

class CPropLayClipboard : public CClipBoadBase {
public:
    KitRecordArray<PropLayInterval> m_arrLayers;  // in the order given

    KitKind Kind() const override { return KitKind::PropLay; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrLayers.Store(); }

protected:
    // Rows "top bottom value".
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
