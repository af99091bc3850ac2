// CCoreClipbard: core descriptions: depth intervals of a core, each with its description.
#pragma once

#include "kit/PlainKitObject.h"

namespace vorlane {

struct CoreInterval {
    float top = 0;
    float bottom = 0;
    CString text;  // the description; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<CoreInterval>
    : KitFieldsCodec<CoreInterval, &CoreInterval::top, &CoreInterval::bottom, &CoreInterval::text> {
    // Rows "top bottom description" (description: the rest of the line, may be empty).
    static constexpr PlainKind kPlain = {
        KitKind::Core, {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true},
        {"TOP", "BOTTOM", "DESCRIPTION"}, 2};
};

class CCoreClipbard : public PlainKitObject<CoreInterval> {};

}  // namespace vorlane
