// The framework's exceptions: what an import throws and reports at its method boundary.
#pragma once

#include <cstdint>

#include "platform/CString.h"

namespace vorlane {

class CException {
public:
    virtual ~CException() = default;
    // The standard text for this exception, in the language of the user interface.
    virtual CString GetErrorMessage() const = 0;
    // Shows the standard text in a message box; returns the button pressed.
    int ReportError(unsigned type = 0x0000 /*MB_OK*/, unsigned messageId = 0) const;
};

class CFileException : public CException {
public:
    enum {
        none = 0, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile,
        fileTooLarge = 100,  // the file does not fit in one string of the import
        textNotConvertible,  // the file's text has no conversion to the ANSI code page
        changedWhileRead,    // another program cut or grew the file while it was read
    };
    CFileException(int cause, unsigned long osError, CString fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
    CString GetErrorMessage() const override;
    int m_cause;
    unsigned long m_lOsError;
    CString m_strFileName;  // the path in UTF-8, as the host gave it
};

class CMemoryException : public CException {
public:
    CString GetErrorMessage() const override;
};

class CArchiveException : public CException {
public:
    enum { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause) : m_cause(cause) {}
    CString GetErrorMessage() const override;
    int m_cause;
};

class COleException : public CException {
public:
    explicit COleException(std::int32_t sc) : m_sc(sc) {}
    CString GetErrorMessage() const override;
    std::int32_t m_sc;
};

// A file the import refuses, with the text that tells the user why.
class CImportRefusal : public CException {
public:
    explicit CImportRefusal(CString text) : m_strText(std::move(text)) {}
    CString GetErrorMessage() const override { return m_strText; }
    CString m_strText;
};

// OLE status codes the platform raises.
constexpr std::int32_t kClipbrdCantOpen = static_cast<std::int32_t>(0x800401D0);
constexpr std::int32_t kClipbrdCantSet = static_cast<std::int32_t>(0x800401D2);
// The clipboard no longer holds the text this import put there (CLIPBRD_E_BAD_DATA).
constexpr std::int32_t kClipbrdChanged = static_cast<std::int32_t>(0x800401D3);
constexpr std::int32_t kEOutOfMemory = static_cast<std::int32_t>(0x8007000E);

}  // namespace vorlane
