// BlockLines: the lines of a file read in blocks (or of a text in memory), split in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/CFile.h"
#include "platform/CString.h"
#include "text/TextDecoder.h"

namespace vorlane {

// Lines as the archive's line reader splits them: a line ends at LF or CR LF (the last one
// needs no line end), and its text ends at its first zero byte. Each line is handed out
// zero-terminated inside the reader's buffer, valid until the next call. A file is read
// from its current position in blocks of the given size; a line longer than a block
// grows the buffer to hold it. Throws CMemoryException and the file's exceptions.
class BlockLines {
public:
    static constexpr std::size_t kBlockBytes = 1 << 18;

    explicit BlockLines(CFile& file, std::size_t blockBytes = kBlockBytes);
    // The lines of a text already in memory (the reader takes it over).
    explicit BlockLines(CString text);
    BlockLines(const BlockLines&) = delete;
    BlockLines& operator=(const BlockLines&) = delete;

    char* Next();
    // The terminator of the line Next handed out last (its text may end earlier, at a zero
    // byte inside it).
    const char* End() const { return m_end; }

    // Feeds every byte read from the file from now on to the evidence.
    void FeedUtf8Evidence(Utf8Evidence& evidence) { m_utf8 = &evidence; }

    // The bytes after the lines handed out so far, read on (the buffer grows) until they
    // hold the given number of lines with a visible byte, the file ends, or kAheadBytes
    // are held. Valid until the next call.
    struct Range {
        const char* first;
        const char* last;
    };
    static constexpr std::size_t kAheadBytes = 1 << 26;
    Range Ahead(int visibleLines);

    // The offset in the file (or the text) of the next line Next would hand out.
    std::uint64_t NextOffset() const { return m_read - (m_used - m_pos); }
    // True for the lines of a text in memory, which Held then gives whole.
    bool InMemory() const { return m_file == nullptr; }
    Range Held() const { return {m_buffer.c_str(), m_buffer.c_str() + m_used}; }

private:
    bool Refill();
    bool Grow();

    CFile* m_file = nullptr;
    CString m_buffer;        // one byte more than the bytes it holds, for the last terminator
    std::size_t m_used = 0;  // bytes in the buffer
    std::size_t m_pos = 0;   // start of the next line
    std::uint64_t m_read = 0;  // bytes read from the file (of a text in memory: all of it)
    const char* m_end = nullptr;
    bool m_eof = false;
    Utf8Evidence* m_utf8 = nullptr;
};

}  // namespace vorlane
