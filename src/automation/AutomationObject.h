// AutomationObject: base of the eight automation classes; the class table the factories use.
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

// The eight classes, in ProgID order: CoreData, CurveData, DiscreteData, LithologyData,
// PropLayData, SampleData, SymbolData, TextLayData.
const ClassInfo* AutomationClasses(std::size_t* count);
const ClassInfo* FindClassByProgId(const char* progId);  // case-insensitive

}  // namespace vorlane
