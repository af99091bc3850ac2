// The method boundary of an import: wait cursor on every path, exceptions reported and FALSE.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>

#include "platform/Exceptions.h"
#include "platform/ParallelParts.h"
#include "platform/WaitCursor.h"

namespace vorlane {

// The framework's text for an exception of the standard library: a request for more memory
// than there is (or than one object can hold) is memory exhaustion; anything else is an
// unexpected error.
void ReportStandardException(const std::exception& e);

// Shows the object's wait cursor for one scope, ended also when an exception passes.
class ImportWaitCursor {
public:
    explicit ImportWaitCursor(CCmdTarget& target) : m_target(target) { m_target.BeginWaitCursor(); }
    ImportWaitCursor(const ImportWaitCursor&) = delete;
    ImportWaitCursor& operator=(const ImportWaitCursor&) = delete;
    ~ImportWaitCursor() { m_target.EndWaitCursor(); }

private:
    CCmdTarget& m_target;
};

// Runs body with the object's wait cursor shown and a team of threads for the work it splits
// into parts. A framework exception, or any exception of the standard library, is shown in
// its standard message box and gives false.
template <class Body>
bool RunImport(CCmdTarget& target, Body&& body)
{
    ImportWaitCursor cursor(target);
    PartTeamScope team;
    try {
        return body();
    } catch (const CException& e) {
        e.ReportError(0 /*MB_OK*/);
    } catch (const std::exception& e) {
        ReportStandardException(e);
    }
    return false;
}

}  // namespace vorlane
