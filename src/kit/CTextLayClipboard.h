// CTextLayClipboard: a text layer: depth intervals, each with a text, and the layer's range.
#pragma once

#include "kit/CClipBoadBase.h"
#include "kit/KitRecordStore.h"

namespace vorlane {

struct TOP_BOT_TEXT {
    float top = 0;
    float bottom = 0;
    CString text;
    int nStyle = 0;  // display style; carried through the format, 0 unless set
};

template <>
struct KitRecordCodec<TOP_BOT_TEXT>
    : KitFieldsCodec<TOP_BOT_TEXT, &TOP_BOT_TEXT::top, &TOP_BOT_TEXT::bottom, &TOP_BOT_TEXT::text, &TOP_BOT_TEXT::nStyle> {};

using TopBotTextArray = KitRecordArray<TOP_BOT_TEXT>;

class CTextLayClipboard : public CClipBoadBase {
public:
    float m_fTopDepth = 0;
    float m_fBottomDepth = 0;
    TopBotTextArray m_arrTexts;  // in the order given

    KitKind Kind() const override { return KitKind::TextLay; }

    void EncodeBody(KitWriter& out) const override;
    bool DecodeBody(KitReader& in) override;
    void RenderText(KitTextWriter& out) const override;
    KitRecordStore* RecordStore() override { return &m_arrTexts.Store(); }
    const KitRowShape* RowShape() const override;

protected:
    // Rows "top bottom text" (text: the rest of the line, may be empty); the range
    // becomes the first row's top and the last row's bottom.
    bool ReadText(const char* text, std::size_t size) override;
};

}  // namespace vorlane
