// CPropLayClipboard: property layers: depth intervals, each with one property value.
#pragma once

#include "kit/PlainKitObject.h"

namespace vorlane {

struct PropLayInterval {
    float top = 0;
    float bottom = 0;
    float value = 0;  // kKitNullValue when missing
};

template <>
struct KitRecordCodec<PropLayInterval>
    : KitFieldsCodec<PropLayInterval, &PropLayInterval::top, &PropLayInterval::bottom, &PropLayInterval::value> {
    // Rows "top bottom value".
    static constexpr PlainKind kPlain = {
        KitKind::PropLay, {{KitColumn::Number, KitColumn::Number, KitColumn::Number}, 3, true},
        {"TOP", "BOTTOM", "VALUE"}, 2};
};

class CPropLayClipboard : public PlainKitObject<PropLayInterval> {};

}  // namespace vorlane
