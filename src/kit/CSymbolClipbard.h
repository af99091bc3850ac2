// CSymbolClipbard: symbols placed at depths: a symbol code and a label for each.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitArray.h"

namespace vorlane {

struct SymbolPoint {
    float depth = 0;
    CString code;  // the symbol as written: one word, a number or a name
    CString text;  // label; may hold spaces, may be empty
};

class CSymbolClipbard : public CClipBoadBase {
public:
    KitArray<SymbolPoint> m_arrSymbols;  // in the order given

    KitKind Kind() const override { return KitKind::Symbol; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "depth code label" (code: one token; label: the rest of the line, may be empty).
    bool ReadText(std::vector<char>& text) override;
};

}  // namespace vorlane
