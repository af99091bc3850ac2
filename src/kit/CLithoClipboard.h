// CLithoClipboard: a lithology column: depth intervals, each with its lithology code.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct LithoInterval {
    float top = 0;
    float bottom = 0;
    CString code;  // the lithology as written: a number or a word ("12", "砂岩")
};

class CLithoClipboard : public CClipBoadBase {
public:
    KitArray<LithoInterval> m_arrLithos;  // in the order given

    KitKind Kind() const override { return KitKind::Litho; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "top bottom code" (code: the rest of the line, not empty).
    bool ReadText(std::vector<char>& text) override;
};

}  // namespace vorlane
