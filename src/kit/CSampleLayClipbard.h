// CSampleLayClipbard: samples: a value measured at a depth, with a remark.
#pragma once

#include "kit/PlainKitObject.h"

namespace vorlane {

struct SamplePoint {
    float depth = 0;
    float value = 0;  // kKitNullValue when missing
    CString text;     // remark; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<SamplePoint>
    : KitFieldsCodec<SamplePoint, &SamplePoint::depth, &SamplePoint::value, &SamplePoint::text> {
    // Rows "depth value remark" (remark: the rest of the line, may be empty).
    static constexpr PlainKind kPlain = {
        KitKind::Sample, {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true},
        {"DEPTH", "VALUE", "REMARK"}, 1};
};

class CSampleLayClipbard : public PlainKitObject<SamplePoint> {};

}  // namespace vorlane
