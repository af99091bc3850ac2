// CDiscreteClipBoard: discrete data: values each given at its own depth, and their depth range.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct DEPTH_VALUE {
    float depth;
    float value;
};

using DepthValueArray = KitArray<DEPTH_VALUE>;

class CDiscreteClipBoard : public CClipBoadBase {
public:
    float m_fTopDepth = 0;
    float m_fBottomDepth = 0;
    DepthValueArray m_arrPoints;  // in the order given, not sorted

    KitKind Kind() const override { return KitKind::Discrete; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "depth value"; the depth range becomes the first and the last row's depth.
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
