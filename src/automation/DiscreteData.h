// DiscreteData: the discrete data import object ("Vorlane.DiscreteData").
#pragma once

#include <cstdint>

#include "automation/AutomationObject.h"
#include "kit/CClipboardKit.h"
#include "platform/CFile.h"
#include "text/NameList.h"

namespace vorlane {

class DiscreteData final : public AutomationObject {
public:
    bool Load(const char* file);      // interactive import through the discrete paste dialog
    bool Copy(std::int16_t n);
    bool LoadCopy(const char* file);  // quick import with the data-name dialog

    const ClassMembers& GetMemberTable() const override;

    CClipboardKit m_kit;
    std::int32_t m_nCount = 0;
    CFile m_file;
    bool m_bLoadNext = false;
    NameList m_arrNames;
};

}  // namespace vorlane
