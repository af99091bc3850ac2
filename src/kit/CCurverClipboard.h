// CCurverClipboard: one log curve, its sample interval and its (depth, value) points.
#pragma once

#include <new>

#include "kit/CClipBoadBase.h"
#include "kit/CurvePoints.h"
#include "platform/Exceptions.h"

namespace vorlane {

class CCurverClipboard : public CClipBoadBase {
public:
    float m_fInterval = 0;     // sample interval
    CurvePointArray m_arrData; // points in the order given

    KitKind Kind() const override { return KitKind::Curve; }

    // Appends one point. first is nonzero on the first call for the object; it marks the
    // start only (the caller empties m_arrData with SetSize(0) before). Returns 1.
    // Throws CMemoryException.
    int SetData(double depth, double value, int /*first*/)
    {
        try {
            m_arrData.Add(CurvePoint{depth, value});
        } catch (const std::bad_alloc&) {
            throw CMemoryException();
        }
        return 1;
    }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;

protected:
    // Rows "depth value"; m_fInterval becomes the step from the first depth to the second.
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
