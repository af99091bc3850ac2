// The automation classes' members: entries of the shared member table over AutomationObject.
#pragma once

#include "platform/MemberTable.h"

namespace vorlane {

class AutomationObject;

using MemberInfo = Member<AutomationObject>;
using ClassMembers = MemberTable<AutomationObject>;

}  // namespace vorlane
