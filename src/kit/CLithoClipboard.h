// CLithoClipboard: a lithology column: depth intervals, each with its lithology code.
#pragma once

#include "kit/PlainKitObject.h"

namespace vorlane {

struct LithoInterval {
    float top = 0;
    float bottom = 0;
    CString code;  // the lithology as written: a number or a word ("12", "砂岩")
};

template <>
struct KitRecordCodec<LithoInterval>
    : KitFieldsCodec<LithoInterval, &LithoInterval::top, &LithoInterval::bottom, &LithoInterval::code> {
    // Rows "top bottom code" (code: the rest of the line, not empty).
    static constexpr PlainKind kPlain = {
        KitKind::Litho, {{KitColumn::Number, KitColumn::Number, KitColumn::Text}, 3, true},
        {"TOP", "BOTTOM", "CODE"}, 2};
};

class CLithoClipboard : public PlainKitObject<LithoInterval> {};

}  // namespace vorlane
