// CCoreClipbard: core descriptions: depth intervals of a core, each with its description.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct CoreInterval {
    float top = 0;
    float bottom = 0;
    CString text;  // the description; may hold spaces, may be empty
};

class CCoreClipbard : public CClipBoadBase {
public:
    KitArray<CoreInterval> m_arrCores;  // in the order given

    KitKind Kind() const override { return KitKind::Core; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "top bottom description" (description: the rest of the line, may be empty).
    bool ReadText(std::vector<char>& text) override;
};

}  // namespace vorlane
