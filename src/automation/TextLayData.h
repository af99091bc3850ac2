// TextLayData: the text layer import object ("Vorlane.TextLayData").
#pragma once

#include <cstdint>

#include "automation/AutomationObject.h"
#include "kit/CClipboardKit.h"
#include "platform/CFile.h"

namespace vorlane {

class TextLayData final : public AutomationObject {
public:
    bool LoadCopy(const char* file, const char* name);  // plain import of one text layer
    bool Load(const char* file);                         // interactive import, text paste dialog
    bool Copy(std::int16_t n);

    const ClassMembers& GetMemberTable() const override;

    CClipboardKit m_kit;
    std::int32_t m_nCount = 0;
    CFile m_file;
};

}  // namespace vorlane
