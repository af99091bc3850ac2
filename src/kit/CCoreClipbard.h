// CCoreClipbard: core descriptions: depth intervals of a core, each with its description.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct CoreInterval {
    float top = 0;
    float bottom = 0;
    CString text;  // the description; may hold spaces, may be empty
};

template <>
struct KitRecordCodec<CoreInterval> {
    static constexpr KitRecordLayout kLayout = {{KitField::F32, KitField::F32, KitField::Str}, 3};
    static void Put(KitWriter& out, const CoreInterval& r)
    {
        out.F32(r.top);
        out.F32(r.bottom);
        out.Str(r.text);
    }
    static bool Get(KitReader& in, CoreInterval& r)
    {
        return in.F32(r.top) && in.F32(r.bottom) && in.Str(r.text);
    }
};

class CCoreClipbard : public CClipBoadBase {
public:
    KitRecordArray<CoreInterval> m_arrCores;  // in the order given

    KitKind Kind() const override { return KitKind::Core; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrCores.Store(); }

protected:
    // Rows "top bottom description" (description: the rest of the line, may be empty).
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
