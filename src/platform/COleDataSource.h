// COleDataSource: the formats one hand-over offers, set on the clipboard as a whole.
#pragma once

#include <vector>

#include "platform/GlobalBlock.h"

namespace vorlane {

class COleDataSource {
public:
    COleDataSource() = default;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource();  // frees every block not yet handed to the clipboard

    // Offers the block under the format; the data source owns it from now on.
    void CacheGlobalData(unsigned format, GlobalBlock block);

    // Replaces the clipboard's content with the cached formats. The clipboard owns the
    // blocks afterwards. Throws COleException when the clipboard cannot be taken.
    void SetClipboard();

private:
    struct Entry { unsigned format; GlobalBlock block; };
    std::vector<Entry> m_entries;
};

// Reads the bytes of one clipboard format, up to the block's end; false when absent or
// when the clipboard cannot be opened.
bool ReadClipboardBytes(unsigned format, std::vector<char>& out);

// The CF_TEXT on the clipboard, up to its first zero byte.
bool ReadClipboardText(std::vector<char>& out);

}  // namespace vorlane
