// The method boundary of an import: wait cursor on every path, exceptions reported and FALSE.
#pragma once

#include <new>

#include "platform/Exceptions.h"
#include "platform/WaitCursor.h"

namespace vorlane {

// Runs body with the object's wait cursor shown. A framework exception (or memory
// exhaustion) is shown in its standard message box and gives false.
template <class Body>
bool RunImport(CCmdTarget& target, Body&& body)
{
    target.BeginWaitCursor();
    bool result = false;
    try {
        result = body();
    } catch (const CException& e) {
        e.ReportError(0 /*MB_OK*/);
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError(0 /*MB_OK*/);
    }
    target.EndWaitCursor();
    return result;
}

}  // namespace vorlane
