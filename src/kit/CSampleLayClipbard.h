// CSampleLayClipbard: samples: a value measured at a depth, with a remark.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct SamplePoint {
    float depth = 0;
    float value = 0;  // kKitNullValue when missing
    CString text;     // remark; may hold spaces, may be empty
};

class CSampleLayClipbard : public CClipBoadBase {
public:
    KitArray<SamplePoint> m_arrSamples;  // in the order given

    KitKind Kind() const override { return KitKind::Sample; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "depth value remark" (remark: the rest of the line, may be empty).
    bool ReadText(std::vector<char>& text) override;
};

}  // namespace vorlane
