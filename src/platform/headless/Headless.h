// Test control of the headless back end: clipboard, messages, wait cursor and faults.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace vorlane::headless {

struct Faults {
    bool clipboardBusy = false;     // every ClipboardOpen fails while set
    std::string failReadPath;       // reads of this path fail with a hardware error
    long failAllocationAt = 0;      // the Nth checked allocation from now fails (1 = next)
    bool socketsFail = false;       // Windows Sockets start-up fails
    std::string hugeFilePath;       // this file reports a length of 3 GiB
};

struct Message {
    std::string text;
    unsigned type;
};

// Back to a clean state: empty clipboard, no messages, cursor at rest, no faults, all
// global blocks freed. Registered format numbers stay.
void Reset();

Faults& GetFaults();
const std::vector<Message>& Messages();
void ClearMessages();

int WaitCursorDepth();       // begins minus ends; 0 when balanced
int WaitCursorBegins();      // begins since Reset

std::size_t LiveBlocks();    // global blocks not freed (the clipboard's own included)
std::size_t ClipboardBlocks();

std::vector<unsigned> ClipboardFormats();
bool ClipboardBytes(unsigned format, std::string& out);
void PutClipboardText(const std::string& text);  // as another program would
unsigned FormatNumber(const std::string& name);  // 0 when not registered
std::string FormatName(unsigned format);         // "#n" when not registered

}  // namespace vorlane::headless
