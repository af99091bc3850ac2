// RegistryKey: holder of at most one registry key, opened for reading.
#pragma once

#include "platform/CString.h"
#include "platform/Sys.h"

namespace vorlane {

class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() { Close(); }

    // Opens root\subKey with read access only (a standard user may read the machine's
    // keys, not change them), closing the key held before. True when it opened.
    bool Open(sys::RegistryRoot root, const char* subKey);

    // The value's bytes up to the first zero byte, whatever its type, nothing expanded.
    // False, with out empty, when the key holds no such value.
    bool QueryString(CString& out, const char* valueName);

    void Close();

    sys::KeyHandle m_hKey = nullptr;
};

}  // namespace vorlane
