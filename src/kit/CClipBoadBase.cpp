// CClipBoadBase: reading the clipboard text for LoadText, and Copy of one object.
#include "kit/CClipBoadBase.h"

#include <new>

#include "kit/CClipboardKit.h"
#include "platform/COleDataSource.h"
#include "platform/Exceptions.h"

namespace vorlane {

CClipBoadBase::~CClipBoadBase() = default;

int CClipBoadBase::LoadText(CArchive& /*ar: closed, the text is on the clipboard*/)
{
    try {
        bool taken = false;
        if (!ReadPublishedTextInPlace([&](const char* text, std::size_t size) { taken = ReadText(text, size); }))
            return 0;  // no text on the clipboard
        return taken ? 1 : 0;
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
}

int CClipBoadBase::LoadTextFrom(const char* text, std::size_t size)
{
    try {
        return ReadText(text, size) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
}

int CClipBoadBase::Copy()
{
    const CClipBoadBase* self = this;
    return CopyKitObjects(&self, 1);
}

CString CClipBoadBase::ColumnName(const char* fallback) const
{
    return m_strName.IsEmpty() ? CString(fallback) : m_strName;
}

}  // namespace vorlane
