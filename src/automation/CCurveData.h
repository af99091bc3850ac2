// CCurveData: the curve import object ("Vorlane.CurveData").
#pragma once

#include <cstdint>

#include "automation/AutomationObject.h"
#include "kit/CClipboardKit.h"
#include "text/NameList.h"

namespace vorlane {

class CCurveData final : public AutomationObject {
public:
    bool Load(const char* file);        // interactive import through the curve paste dialog
    bool Copy(std::int16_t n);          // the n-th curve of the last import to the clipboard
    bool LoadCopy(const char* file);    // quick import of one curve with the data-name dialog
    bool LoadFwdTxt(const char* file);  // forward-text curve file, no dialog

    const ClassMembers& GetMemberTable() const override;

    NameList m_arrNames;
    CClipboardKit m_kit;
    std::int32_t m_nCount = 0;
    float m_fFileInterval = 0.125f;
    bool m_bLoadNext = false;
};

}  // namespace vorlane
