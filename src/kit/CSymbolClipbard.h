// CSymbolClipbard: symbols placed at depths: a symbol code and a label for each.
#pragma once

#include "kit/PlainKitObject.h"

namespace vorlane {

struct SymbolPoint {
    float depth = 0;
    CString code;  // the symbol as written: one word, a number or a name
    CString text;  // label; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<SymbolPoint>
    : KitFieldsCodec<SymbolPoint, &SymbolPoint::depth, &SymbolPoint::code, &SymbolPoint::text> {
    // Rows "depth code label" (code: one token; label: the rest of the line, may be empty).
    static constexpr PlainKind kPlain = {
        KitKind::Symbol, {{KitColumn::Number, KitColumn::Word, KitColumn::OptionalText}, 3, true},
        {"DEPTH", "CODE", "LABEL"}, 1};
};

class CSymbolClipbard : public PlainKitObject<SymbolPoint> {};

}  // namespace vorlane
