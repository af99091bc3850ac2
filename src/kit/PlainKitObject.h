// PlainKitObject: a kit kind that is its records alone, read from rows of one shape.
#pragma once

#include <cstddef>

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"
#include "kit/KitRowReader.h"

namespace vorlane {

// What a plain kind's record adds to its KitRecordCodec, as kPlain.
struct PlainKind {
    KitKind kind;
    KitRowShape shape;      // the rows its text reader takes
    const char* titles[3];  // the column titles of its text rendering
    int namedTitle;         // the title the object's name replaces when it has one
};

template <class Record>
class PlainKitObject : public CClipBoadBase {
    using Codec = KitRecordCodec<Record>;

public:
    KitRecordArray<Record> m_arrRecords;  // in the order given

    KitKind Kind() const override { return Codec::kPlain.kind; }

    void EncodeBody(KitWriter& out) const override { m_arrRecords.Store().Encode(out); }
    bool DecodeBody(KitReader& in) override { return m_arrRecords.Store().Decode(in); }

    void RenderText(KitTextWriter& out) const override
    {
        for (int i = 0; i < 3; ++i) {
            if (i == Codec::kPlain.namedTitle)
                out.Cell(ColumnName(Codec::kPlain.titles[i]));
            else
                out.Cell(Codec::kPlain.titles[i]);
        }
        out.EndRow();
        RenderKitRecords(out, m_arrRecords.Store());
    }

    KitRecordStore* RecordStore() override { return &m_arrRecords.Store(); }
    const KitRowShape* RowShape() const override { return &Codec::kPlain.shape; }

protected:
    bool ReadText(const char* text, std::size_t size) override
    {
        return m_arrRecords.Store().ReadRows(text, size, Codec::kPlain.shape);
    }
};

}  // namespace vorlane
