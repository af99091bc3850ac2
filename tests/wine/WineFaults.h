// WineFaults: the scenarios' fault kinds put into the real DLL, by replacing its imports of
// the system's memory, clipboard, file and heap functions (ImportPatch) with ones that fail.
#pragma once

#include <memory>
#include <vector>

#include "tests/scenarios/Host.h"
#include "tests/wine/ImportPatch.h"

namespace vorlane::test {

class WineFaults {
public:
    // Patches the DLL's imports of the kind for a failure at their Nth call from now; false
    // when the kind has no imports to patch here.
    bool Arm(FaultKind kind, long n);
    // Puts the imports back; whether the armed fault fired.
    bool Disarm();

private:
    std::vector<std::unique_ptr<ImportPatch>> m_patches;
    bool m_armed = false;
};

}  // namespace vorlane::test
