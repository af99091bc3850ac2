// Reading a whole file as raw bytes, and publishing a text on the clipboard as CF_TEXT.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"
#include "platform/COleDataSource.h"
#include "platform/CString.h"

namespace vorlane {

// The file's length; a file too large for one text of the imports raises fileTooLarge.
std::uint32_t TextLength(CFile& file);

// What an import read of the file is what the file holds: got, the bytes read, must be the
// length it had when the reading began (fewer: another program cut it meanwhile), and a file
// that has grown since must have been read up to a line end (else the writer was inside its
// last line, which the import would take for whole). end points just past the last byte
// read. Raises changedWhileRead otherwise; call it while the file is open.
void CheckReadWhole(CFile& file, std::uint64_t length, std::uint64_t got, const char* end);
// The same check for an import that read the file's first length bytes in parts of its own:
// the file is no shorter now, and, if it is longer, what was read ends at a line end.
void CheckFileStillHolds(CFile& file, std::uint64_t length);

// Rewinds the file, reads its whole length with one read, closes the file and gives its
// text as the imports read it (DecodeFileText: the ANSI code page, line ends, zero bytes).
// A file too large for one string raises fileTooLarge; a text the system cannot convert
// raises textNotConvertible.
CString ReadWholeFile(CFile& file);

// The memory file and the storing archive of one publication of the raw text, owned by the calling
// method and destroyed when it returns (the archive first). Until then the readers of the
// import find the published text or fail (PublishedTextScope).
class RawTextPublication {
public:
    RawTextPublication();
    ~RawTextPublication();
    CArchive& Archive() { return *m_archive; }
    CSharedFile& MemFile() { return m_memFile; }
    PublishedTextScope& Published() { return m_published; }

private:
    PublishedTextScope m_published;
    CSharedFile m_memFile;
    std::unique_ptr<CArchive> m_archive;
};

// Publishing the raw text: the text on the clipboard as its only content, CF_TEXT, before
// an import builds anything from it.

// Writes the text and four zero bytes into a global block and makes it the clipboard's
// only content, as CF_TEXT. The archive is closed afterwards.
void PublishRawText(const CString& text, RawTextPublication& publication);

// How a file is read into a publication: a large one in parts side by side, or in one run on
// the caller's thread, which starts no thread (a thread costs memory of its own too, about
// 0.8 MB each under Wine, which an import that holds three times its file cannot spare).
enum class FileReading { InParts, OneRun };

// Reads the file's whole text, as ReadWholeFile gives it, straight into the publication's
// memory file and closes the file: the text lies at publication.MemFile().Data(), as many
// bytes as this returns, until it is published. Raises what ReadWholeFile raises; a part that
// cannot be read raises its file exception.
std::size_t ReadFileIntoPublication(CFile& file, RawTextPublication& publication,
                                    FileReading reading = FileReading::InParts);

// Publishes the text read into the publication's memory file (ReadFileIntoPublication): ends
// it with four zero bytes, closes the archive and makes the memory file's block the
// clipboard's only content, as CF_TEXT.
void PublishRawText(RawTextPublication& publication);

// Opens the file, reads it whole, closes it and publishes its text.
void PublishRawText(CFile& file, const char* path, RawTextPublication& publication);

// Publishes the text in one block of its size and a little more, which nothing grows (the
// text layer's Load); published learns the clipboard's sequence number.
void PublishRawText(const CString& text, PublishedTextScope& published);

}  // namespace vorlane
