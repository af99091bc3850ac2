// LasMessages: what the imports tell the user about a LAS file they cannot read whole.
#pragma once

#include <string>
#include <vector>

#include "platform/CString.h"

namespace vorlane {

// Wrapped data whose step at the depth breaks the rule (index alone on its line, one value
// per curve): the file is not imported.
CString WrappedStepMessage(const std::string& depth);

// The data sections of the file that the import left out, named as the file names them.
CString LeftOutSetsMessage(const std::vector<std::string>& sections);

// A LAS file without the data set the import reads (what: "岩心" for core, "地层分层" for
// tops; kind: "CORE", "TOPS").
CString MissingDataSetMessage(const char* what, const char* kind);
// A data set whose definition has no curve of the mnemonic the import needs.
CString MissingCurveMessage(const char* what, const char* mnemonic);
// A LAS file given to an import of data that LAS files do not hold (what: "岩性").
CString NoLasDataSetMessage(const char* what);

}  // namespace vorlane
