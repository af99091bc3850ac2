// CClipBoadBase: what every kit object has: a name, a text reader, Copy, its format's encoder.
#pragma once

#include <cstddef>

#include "kit/KitCodec.h"
#include "kit/KitFormat.h"
#include "platform/CArchive.h"
#include "platform/CString.h"

namespace vorlane {

class KitRecordStore;
struct KitRowShape;

class CClipBoadBase {
public:
    CClipBoadBase() = default;
    CClipBoadBase(const CClipBoadBase&) = default;
    CClipBoadBase& operator=(const CClipBoadBase&) = default;
    virtual ~CClipBoadBase();

    CString m_strName;  // the data name the host shows

    virtual KitKind Kind() const = 0;

    // Reads the CF_TEXT now on the clipboard (the archive, closed by the import, is not
    // read). Nonzero when the text holds rows of the kind's shape: the object's records are
    // then replaced by them. Zero leaves the object as it was. m_strName is not touched.
    // Throws COleException(kClipbrdCantOpen) when the clipboard cannot be opened and
    // CMemoryException when memory runs out.
    virtual int LoadText(CArchive& ar);
    // The same with the given text in place of the clipboard's (a text the import brought
    // to the reader's form itself; it need not outlive the call).
    int LoadTextFrom(const char* text, std::size_t size);
    // The rows the text reader takes; null for a kind whose reader is not of one shape.
    virtual const KitRowShape* RowShape() const { return nullptr; }

    // Puts this one object on the clipboard (its kind's format and CF_TEXT); 1 on success.
    // Throws COleException when the clipboard cannot be taken, CMemoryException.
    int Copy();

    // The object's part of its kind's block, after the name (see docs/kit-formats.md).
    virtual void EncodeBody(KitWriter& out) const = 0;
    // Reads that part back; false (the object is then valid but partly filled) when the
    // bytes are short or inconsistent.
    virtual bool DecodeBody(KitReader& in) = 0;
    // The object's section of the plain-text rendering: header row, then one row a record.
    virtual void RenderText(KitTextWriter& out) const = 0;

    // The records kept as bytes of the kind's block layout, the last part of the object's
    // body, for a hand-over that releases them once the block is written (see
    // CopyKitObjectOnce); null for a kind that keeps them otherwise.
    virtual KitRecordStore* RecordStore() { return nullptr; }

protected:
    // Takes the text [text, text + size) when it holds rows of the kind's shape (it is read
    // in place, in the clipboard's block). False leaves the records unchanged.
    virtual bool ReadText(const char* text, std::size_t size) = 0;

    // The header name of the column that carries the object's data: its name, or the
    // given word when it has none.
    CString ColumnName(const char* fallback) const;
};

}  // namespace vorlane
