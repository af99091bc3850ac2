// AutomationObject: base of the eight automation classes, and what the class table holds of each.
#pragma once

#include <cstddef>
#include <memory>

#include "automation/Dispatch.h"
#include "platform/WaitCursor.h"

namespace vorlane {

// The module lock: raised by every live object and by a host's LockServer.
void AfxOleLockApp();
void AfxOleUnlockApp();
long ModuleLockCount();

class AutomationObject : public CCmdTarget {
public:
    AutomationObject() { AfxOleLockApp(); }
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;
    ~AutomationObject() override { AfxOleUnlockApp(); }

    virtual const ClassMembers& GetMemberTable() const = 0;
};

struct ClassInfo {
    const char* className;   // "CCurveData"
    const char* progId;      // "Vorlane.CurveData"
    std::unique_ptr<AutomationObject> (*create)();
};

// One of the eight classes (automation/ClassTable.h) by a host's ProgID, in any letter case.
const ClassInfo* FindClassByProgId(const char* progId);

}  // namespace vorlane
