// ReadWholeFile and PublishRawText: the first step of every import that shows the text.
#include "automation/RawText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "platform/COleDataSource.h"
#include "platform/Exceptions.h"
#include "platform/GlobalBlock.h"
#include "platform/ParallelParts.h"
#include "text/FileText.h"

namespace vorlane {

namespace {
// A text is held in one string and published with a 4-byte terminator in one block whose
// size is a 32-bit quantity on every host.
constexpr std::uint64_t kLargestText = 0x7FFFFFFFu - 4096u;
}

std::uint32_t TextLength(CFile& file)
{
    const std::uint64_t length = file.GetLength();
    if (length > kLargestText)
        throw CFileException(CFileException::fileTooLarge, 0, file.GetFilePath());
    return static_cast<std::uint32_t>(length);
}

namespace {

// The last line read ends at its line end: LF or CR, or either as UTF-16 (little-endian:
// followed by its zero byte).
bool EndsAtLineEnd(const char* end, std::uint64_t got)
{
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    if (got == 0)
        return true;
    if (lineEnd(end[-1]))
        return true;
    return got >= 2 && end[-1] == '\0' && lineEnd(end[-2]);
}

}  // namespace

void CheckReadWhole(CFile& file, std::uint64_t length, std::uint64_t got, const char* end)
{
    bool changed = got != length;
    if (!changed && !EndsAtLineEnd(end, got)) {
        char next = 0;
        changed = file.ReadAt(length, &next, 1) != 0;  // grown past what was read
    }
    if (changed)
        throw CFileException(CFileException::changedWhileRead, 0, file.GetFilePath());
}

void CheckFileStillHolds(CFile& file, std::uint64_t length)
{
    const std::uint64_t now = file.GetLength();
    char tail[2] = {};
    std::uint32_t got = 0;
    if (now > length && length > 0) {  // what was read ends as the file's bytes there do now
        const std::uint64_t from = length - std::min<std::uint64_t>(length, 2);
        got = file.ReadAt(from, tail, static_cast<std::uint32_t>(length - from));
    }
    if (now < length || (now > length && !EndsAtLineEnd(tail + got, got)))
        throw CFileException(CFileException::changedWhileRead, 0, file.GetFilePath());
}

CString ReadWholeFile(CFile& file)
{
    file.Seek(0, CFile::begin);
    const std::uint32_t length = TextLength(file);
    CString text;
    char* buffer = text.GetBufferSetLength(static_cast<int>(length));
    std::uint32_t got = 0;
    while (got < length) {
        const std::uint32_t n = file.Read(buffer + got, length - got);
        if (n == 0)
            break;
        got += n;
    }
    CheckReadWhole(file, length, got, buffer + got);
    file.Close();
    if (!DecodeFileText(text))
        throw CFileException(CFileException::textNotConvertible, 0, file.GetFilePath());
    if (text.size() > kLargestText)
        throw CFileException(CFileException::fileTooLarge, 0, file.GetFilePath());
    return text;
}

RawTextPublication::RawTextPublication()
    : m_memFile(sys::kGmemMoveable | sys::kGmemDdeShare, 4096),
      m_archive(std::make_unique<CArchive>(&m_memFile, CArchive::store, 4096))
{
}

RawTextPublication::~RawTextPublication()
{
    m_archive.reset();
}

namespace {

// The least bytes a part of a read is given: a large file is read in parts side by side, so
// that the block's pages are first touched and filled on several threads.
constexpr std::uint32_t kReadPart = 4u << 20;

// Reads the file's bytes [first, last) into bytes, in as many reads as it takes; the bytes
// it got. A file that ends before last (it shrank since its length was taken) leaves the
// rest zero.
std::uint32_t ReadRange(CFile& file, std::uint32_t first, std::uint32_t last, char* bytes)
{
    const std::uint32_t start = first;
    while (first < last) {
        const std::uint32_t got = file.ReadAt(first, bytes + first, last - first);
        if (got == 0)
            break;
        first += got;
    }
    if (first < last)
        std::memset(bytes + first, 0, last - first);
    return first - start;
}

// Reads the file's first length bytes into bytes, in parts side by side for a large file
// unless told to read it in one run.
// True when every part is plain ASCII (IsPlainAscii), each looked at as soon as it is read;
// *got receives the bytes read (fewer than length: the file ended early).
bool ReadInParts(CFile& file, std::uint32_t length, char* bytes, std::uint64_t* got, FileReading reading)
{
    const int parts = reading == FileReading::OneRun ? 1 : PartsFor(length, kReadPart);
    const auto bound = [&](int part) {
        constexpr std::uint64_t kAlign = 64u << 10;  // parts start on whole pages
        const std::uint64_t at = std::uint64_t(length) * static_cast<unsigned>(part) / static_cast<unsigned>(parts);
        return part == parts ? length : static_cast<std::uint32_t>(at / kAlign * kAlign);
    };
    std::array<bool, kMaxParts> plain{};
    std::array<std::uint32_t, kMaxParts> read{};
    RunParts(parts, [&](int part) {
        const std::uint32_t first = bound(part), last = bound(part + 1);
        read[static_cast<std::size_t>(part)] = ReadRange(file, first, last, bytes);
        plain[static_cast<std::size_t>(part)] = IsPlainAscii(bytes + first, last - first);
    });
    *got = std::accumulate(read.begin(), read.begin() + parts, std::uint64_t(0));
    return std::all_of(plain.begin(), plain.begin() + parts, [](bool p) { return p; });
}

}  // namespace

std::size_t ReadFileIntoPublication(CFile& file, RawTextPublication& publication, FileReading reading)
{
    file.Seek(0, CFile::begin);
    const std::uint32_t length = TextLength(file);
    CSharedFile& memFile = publication.MemFile();
    const std::size_t start = memFile.Position();
    char* const bytes = memFile.WriteInPlace(length);
    std::uint64_t got = 0;
    const bool plain = ReadInParts(file, length, bytes, &got, reading);
    CheckReadWhole(file, length, got, bytes + got);
    file.Close();
    if (length == 0 || DecodesToItself(bytes, length, plain))
        return length;
    CString text(bytes, length);
    if (!DecodeFileText(text))
        throw CFileException(CFileException::textNotConvertible, 0, file.GetFilePath());
    if (text.size() > kLargestText)
        throw CFileException(CFileException::fileTooLarge, 0, file.GetFilePath());
    memFile.Truncate(start);
    memFile.Write(text.data(), static_cast<std::uint32_t>(text.size()));
    return text.size();
}

void PublishRawText(const CString& text, RawTextPublication& publication)
{
    publication.Archive().Write(text.data(), static_cast<std::uint32_t>(text.size()));
    PublishRawText(publication);
}

void PublishRawText(RawTextPublication& publication)
{
    CArchive& ar = publication.Archive();
    ar << std::uint32_t(0);
    ar.Close();
    COleDataSource source;
    source.CacheGlobalData(sys::kCfText, publication.MemFile().Detach());
    source.SetClipboard();
    publication.Published().Published(source.Sequence());
}

void PublishRawText(CFile& file, const char* path, RawTextPublication& publication)
{
    file.Open(path, CFile::modeRead);
    PublishRawText(ReadWholeFile(file), publication);
}

void PublishRawText(const CString& text, PublishedTextScope& published)
{
    constexpr std::size_t kBlockSlack = 32;  // room to spare after the text and its zero byte
    GlobalBlock block(text.size() + kBlockSlack);
    block.Fill(0, text.c_str(), text.size() + 1);  // the text and a zero byte
    COleDataSource source;
    source.CacheGlobalData(sys::kCfText, std::move(block));
    source.SetClipboard();
    published.Published(source.Sequence());
}

}  // namespace vorlane
