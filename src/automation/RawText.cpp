// ReadWholeFile and PublishRawText: the first step of every import that shows the text.
#include "automation/RawText.h"

#include <cstdint>

#include "platform/COleDataSource.h"
#include "platform/Exceptions.h"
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

std::size_t ReadFileIntoStep(CFile& file, RawTextPublication& step)
{
    file.Seek(0, CFile::begin);
    const std::uint32_t length = TextLength(file);
    CSharedFile& memFile = step.MemFile();
    const std::size_t start = memFile.Position();
    char* const bytes = memFile.WriteInPlace(length);
    if (length)
        file.Read(bytes, length);
    file.Close();
    if (length == 0 || DecodesToItself(bytes, length))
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

void PublishRawText(const CString& text, RawTextPublication& step)
{
    step.Archive().Write(text.data(), static_cast<std::uint32_t>(text.size()));
    PublishStep(step);
}

void PublishStep(RawTextPublication& step)
{
    CArchive& ar = step.Archive();
    ar << std::uint32_t(0);
    ar.Close();
    COleDataSource source;
    source.CacheGlobalData(sys::kCfText, step.MemFile().Detach());
    source.SetClipboard();
    step.Published().Published(source.Sequence());
}

void PublishFile(CFile& file, const char* path, RawTextPublication& step)
{
    file.Open(path, CFile::modeRead);
    PublishRawText(ReadWholeFile(file), step);
}

}  // namespace vorlane
