// RegistryKey over the seam's read-only registry functions.
#include "platform/RegistryKey.h"

#include <cstdint>

namespace vorlane {

bool RegistryKey::Open(sys::RegistryRoot root, const char* subKey)
{
    Close();
    return sys::RegistryOpenRead(root, subKey, &m_hKey);
}

bool RegistryKey::QueryString(CString& out, const char* valueName)
{
    out.Empty();
    std::uint32_t size = 0;
    if (!m_hKey || !sys::RegistryQueryValue(m_hKey, valueName, nullptr, &size))
        return false;
    std::uint32_t got = size;
    char* buffer = out.GetBufferSetLength(static_cast<int>(size));
    if (!sys::RegistryQueryValue(m_hKey, valueName, buffer, &got))
        got = 0;  // changed between the two reads: taken as empty
    out.GetBufferSetLength(static_cast<int>(got));
    out.TruncateAtZero();
    return true;
}

void RegistryKey::Close()
{
    if (m_hKey)
        sys::RegistryClose(m_hKey);
    m_hKey = nullptr;
}

}  // namespace vorlane
