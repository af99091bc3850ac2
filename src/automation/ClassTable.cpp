// The eight automation classes found by a host's ProgID.
#include "automation/ClassTable.h"

#include "text/Bytes.h"

namespace vorlane {

const ClassInfo* FindClassByProgId(const char* progId)
{
    if (!progId)
        return nullptr;
    for (const ClassInfo& c : kAutomationClasses) {
        if (SameIgnoringAsciiCase(c.progId, progId))
            return &c;
    }
    return nullptr;
}

}  // namespace vorlane
