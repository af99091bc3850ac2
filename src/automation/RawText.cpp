// ReadWholeFile and PublishRawText: the first step of every import that shows the text.
#include "automation/RawText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

CString ReadWholeFile(CFile& file)
{
    file.Seek(0, CFile::begin);
    const std::uint32_t length = TextLength(file);
    CString text;
    char* buffer = text.GetBufferSetLength(static_cast<int>(length));
    file.Read(buffer, length);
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

// Reads the file's bytes [first, last) into bytes, in as many reads as it takes. A file that
// ends before last (it shrank since its length was taken) leaves the rest zero.
void ReadRange(CFile& file, std::uint32_t first, std::uint32_t last, char* bytes)
{
    while (first < last) {
        const std::uint32_t got = file.ReadAt(first, bytes + first, last - first);
        if (got == 0)
            break;
        first += got;
    }
    if (first < last)
        std::memset(bytes + first, 0, last - first);
}

// Reads the file's first length bytes into bytes, in parts side by side for a large file.
// True when every part is plain ASCII (IsPlainAscii), each looked at as soon as it is read.
bool ReadInParts(CFile& file, std::uint32_t length, char* bytes)
{
    const int parts = PartsFor(length, kReadPart);
    const auto bound = [&](int part) {
        constexpr std::uint64_t kAlign = 64u << 10;  // parts start on whole pages
        const std::uint64_t at = std::uint64_t(length) * static_cast<unsigned>(part) / static_cast<unsigned>(parts);
        return part == parts ? length : static_cast<std::uint32_t>(at / kAlign * kAlign);
    };
    std::array<bool, kMaxParts> plain{};
    RunParts(parts, [&](int part) {
        const std::uint32_t first = bound(part), last = bound(part + 1);
        ReadRange(file, first, last, bytes);
        plain[static_cast<std::size_t>(part)] = IsPlainAscii(bytes + first, last - first);
    });
    return std::all_of(plain.begin(), plain.begin() + parts, [](bool p) { return p; });
}

}  // namespace

std::size_t ReadFileIntoPublication(CFile& file, RawTextPublication& publication)
{
    file.Seek(0, CFile::begin);
    const std::uint32_t length = TextLength(file);
    CSharedFile& memFile = publication.MemFile();
    const std::size_t start = memFile.Position();
    char* const bytes = memFile.WriteInPlace(length);
    const bool plain = ReadInParts(file, length, bytes);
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
