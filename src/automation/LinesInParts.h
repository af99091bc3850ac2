// Lines of a byte range read in parts side by side: the range cut at line starts, each part's lines read on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ParallelParts.h"
#include "platform/CFile.h"
#include "text/TextDecoder.h"

namespace vorlane {

// Where the parts read their bytes: positioned reads, side by side.
class LineSource {
public:
    virtual ~LineSource() = default;
    // Up to count bytes from offset on into buffer; fewer only at the end.
    virtual std::uint32_t ReadAt(std::uint64_t offset, char* buffer, std::uint32_t count) = 0;
};

// A file's bytes, through its positioned reads (which throw its file exceptions).
class FileLineSource : public LineSource {
public:
    explicit FileLineSource(CFile& file) : m_file(file) {}
    std::uint32_t ReadAt(std::uint64_t offset, char* buffer, std::uint32_t count) override;

private:
    CFile& m_file;
};

// A text in memory.
class TextLineSource : public LineSource {
public:
    TextLineSource(const char* text, std::size_t size) : m_text(text), m_size(size) {}
    std::uint32_t ReadAt(std::uint64_t offset, char* buffer, std::uint32_t count) override;

private:
    const char* m_text;
    std::size_t m_size;
};

// The lines of one part, split as BlockLines splits them (a line ends at LF or CR LF, the
// last one needs no line end, each is handed out zero-terminated in the part's buffer): the
// lines that start at or after from and before stop. A part that starts inside the range
// (skip) begins at the first line start at or after from, found from the byte before it.
// Reads on past stop to the end of the last line. Every byte of the lines handed out, line
// ends included, goes to the evidence when one is given, by the time Next gives null. Throws std::bad_alloc and what the
// source throws.
class PartLines {
public:
    static constexpr std::size_t kBufferBytes = 1 << 19;

    PartLines(LineSource& source, std::uint64_t from, std::uint64_t stop, bool skip, Utf8Evidence* evidence);
    PartLines(const PartLines&) = delete;
    PartLines& operator=(const PartLines&) = delete;

    char* Next();
    // The terminator of the line Next handed out last.
    const char* End() const { return m_end; }

private:
    bool Refill();
    void SkipToLineStart();
    void FeedHanded();
    char* Hand(char* line, char* terminator);

    LineSource& m_source;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = kBufferBytes;  // bytes the buffer holds, one more for the last terminator
    std::uint64_t m_offset;  // the source offset of the buffer's first byte
    std::uint64_t m_stop;
    std::size_t m_used = 0;
    std::size_t m_pos = 0;
    std::size_t m_fed = 0;  // the bytes before it went to the evidence
    const char* m_end = nullptr;
    bool m_eof = false;
    bool m_skip;
    Utf8Evidence* m_utf8;
};

// The nominal start of each part of [first, last) in parts pieces (part == parts: last).
inline std::uint64_t PartStart(std::uint64_t first, std::uint64_t last, int part, int parts)
{
    return first + (last - first) * static_cast<unsigned>(part) / static_cast<unsigned>(parts);
}

// Calls read(part, lines) for each of parts parts of [first, last), side by side, each with
// the lines that start in its share; the evidence of each part's bytes is appended to
// evidence in order, when one is given. Throws what a part threw, once every part is done.
template <class Read>
void ReadLinesInParts(LineSource& source, std::uint64_t first, std::uint64_t last, int parts, Utf8Evidence* evidence,
                      Read read)
{
    if (last - first < static_cast<std::uint64_t>(parts))  // every part after the first starts past first
        parts = last - first > 1 ? static_cast<int>(last - first) : 1;
    std::unique_ptr<Utf8Evidence[]> partEvidence(new Utf8Evidence[static_cast<std::size_t>(parts)]);
    RunParts(parts, [&](int part) {
        const std::uint64_t from = PartStart(first, last, part, parts);
        const std::uint64_t stop = part + 1 == parts ? UINT64_MAX : PartStart(first, last, part + 1, parts);
        PartLines lines(source, from, stop, part > 0, evidence ? &partEvidence[static_cast<std::size_t>(part)] : nullptr);
        read(part, lines);
    });
    for (int part = 0; evidence && part < parts; ++part)
        evidence->Append(partEvidence[static_cast<std::size_t>(part)]);
}

}  // namespace vorlane
