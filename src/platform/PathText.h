// PathAsShown: a file's path, held in UTF-8 as the host gave it, as the messages name it.
#pragma once

#include "platform/CString.h"

namespace vorlane {

// The path in the ANSI code page of the messages: a character the code page has no form for,
// and any byte that is no UTF-8, shows as "?" (the file itself is opened by its full path).
CString PathAsShown(const CString& path);

}  // namespace vorlane
