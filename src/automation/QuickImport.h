// The quick imports: one kit object reads the whole text, the user names it, it is copied.
#pragma once

#include <memory>

#include "automation/HeaderScan.h"
#include "platform/CFile.h"
#include "platform/WaitCursor.h"

namespace vorlane {

class CClipBoadBase;

// Reads and publishes the file, lets the object read the text and, when it takes it, runs
// the data-name dialog; after OK the object is named, copied to the clipboard, loadNext
// gets the dialog's check box, and a message says how many rows under the header line (of
// those words) were left out for want of a depth. False only when an exception ended the
// import.
bool QuickLoadCopy(CCmdTarget& target, CFile& file, const char* path,
                   std::unique_ptr<CClipBoadBase> object, HeaderWords words, bool& loadNext);

}  // namespace vorlane
