// The counted wait cursor: CCmdTarget's begin/end pair and a scoped CWaitCursor.
#pragma once

#include "platform/Sys.h"

namespace vorlane {

// Base of the automation objects: the framework's command target with its wait cursor.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    void BeginWaitCursor() { sys::BeginWaitCursor(); }
    void EndWaitCursor() { sys::EndWaitCursor(); }
};

class CWaitCursor {
public:
    CWaitCursor() { sys::BeginWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { sys::EndWaitCursor(); }
};

}  // namespace vorlane
