// PairedClasses: each server class (CLSID, IID) with its automation class, paired when the
// server is compiled.
#pragma once

#include <string_view>

#include "automation/ClassTable.h"
#include "server/ServerClasses.h"

namespace vorlane::server {

constexpr bool EachClassPairedOnce()
{
    if (kServerClassCount != sizeof kAutomationClasses / sizeof kAutomationClasses[0])
        return false;
    for (std::size_t i = 0; i < kServerClassCount; ++i) {
        if (!AutomationClassNamed(kServerClasses[i].progId))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(kServerClasses[i].progId) == kServerClasses[j].progId)
                return false;
        }
    }
    return true;
}
static_assert(EachClassPairedOnce(), "every automation class has one server class, every server class one automation class");

// The automation class of a server class.
constexpr const ClassInfo& AutomationClassOf(const ServerClass& cls)
{
    return *AutomationClassNamed(cls.progId);
}

}  // namespace vorlane::server
