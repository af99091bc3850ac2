// CPropLayClipboard: property layers: depth intervals, each with one property value.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct PropLayInterval {
    float top = 0;
    float bottom = 0;
    float value = 0;  // kKitNullValue when missing
};

class CPropLayClipboard : public CClipBoadBase {
public:
    KitArray<PropLayInterval> m_arrLayers;  // in the order given

    KitKind Kind() const override { return KitKind::PropLay; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "top bottom value".
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
