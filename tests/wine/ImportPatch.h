// ImportPatch: one imported function of a loaded module replaced for a scope, through the
// module's import address table, as the fault tests reach the system calls of the server.
#pragma once

#include <windows.h>

namespace vorlane::test {

class ImportPatch {
public:
    // Replaces function (imported by name from dll) in module; IsPatched says whether it was found.
    ImportPatch(HMODULE module, const char* dll, const char* function, void* replacement);
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ~ImportPatch();  // puts the original back

    bool IsPatched() const { return m_slot != nullptr; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace vorlane::test
