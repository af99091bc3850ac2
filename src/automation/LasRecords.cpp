// LasRecords: the columns of an interval data set, its rows as records, and the kinds' readers.
#include "automation/LasRecords.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grid/LasCells.h"
#include "text/LasData.h"
#include "kit/CCoreClipbard.h"
#include "kit/CTextLayClipboard.h"
#include "text/Bytes.h"
#include "text/LasMessages.h"

namespace vorlane {

const LasIntervalSet kLasCoreSet = {"CORE", "CORET", "COREB", "CDES", "岩心"};
const LasIntervalSet kLasTopsSet = {"TOPS", "TOPT", "TOPB", "TOPN", "地层分层"};

namespace {

int CurveIndex(const LasHeader& header, const char* mnemonic)
{
    for (std::size_t i = 0; i < header.curves.size(); ++i) {
        if (header.curves[i] == mnemonic)
            return static_cast<int>(i);
    }
    return -1;
}

// The text curve: the set's own mnemonic, else the first string curve that is no depth.
int TextCurve(const LasHeader& header, const LasIntervalSet& set, int top, int bottom)
{
    const int named = CurveIndex(header, set.text);
    if (named >= 0)
        return named;
    for (std::size_t i = 0; i < header.stringCurves.size(); ++i) {
        const int c = static_cast<int>(i);
        if (header.stringCurves[i] && c != top && c != bottom)
            return c;
    }
    return -1;
}

// A depth cell's number; the file's NULL value is none.
bool DepthOf(const LasCellRange& cell, const LasHeader& header, float& depth)
{
    const double v = LasCellNumber(LasCellText(cell).c_str());
    if (std::isnan(v) || (header.bHasNull && v == header.dNull))
        return false;
    depth = static_cast<float>(v);
    return true;
}

CString SkippedMessage(std::size_t skipped)
{
    return CString(std::to_string(skipped) + " 行的顶深或底深不是数字，这些行未导入。");
}

}  // namespace

bool ReadLasIntervals(const char* text, std::size_t size, const LasIntervalSet& set, std::vector<LasInterval>& out,
                      std::size_t& skipped, CString& message)
{
    const LasText found = ReadLasText(text, size, set.kind);
    const LasHeader& header = found.header;
    if (!found.bHasData) {
        message = MissingDataSetMessage(set.what, set.kind);
        return false;
    }
    const int top = CurveIndex(header, set.top);
    const int bottom = CurveIndex(header, set.bottom);
    if (top < 0 || bottom < 0) {
        message = MissingCurveMessage(set.what, top < 0 ? set.top : set.bottom);
        return false;
    }
    const int textCurve = TextCurve(header, set, top, bottom);
    const auto need = static_cast<std::size_t>(std::max(top, bottom));
    ReadLasText(text, size, set.kind, [&](const std::vector<LasCellRange>& cells) {
        LasInterval record;
        if (cells.size() <= need || !DepthOf(cells[static_cast<std::size_t>(top)], header, record.top) ||
            !DepthOf(cells[static_cast<std::size_t>(bottom)], header, record.bottom)) {
            ++skipped;
            return;
        }
        if (textCurve >= 0 && static_cast<std::size_t>(textCurve) < cells.size())
            record.text = CString(LasCellText(cells[static_cast<std::size_t>(textCurve)]));
        out.push_back(std::move(record));
    });
    return true;
}

namespace {

// Reads the set's records and hands each to add; the message tells of rows left out.
template <class Add>
bool ReadInto(const char* text, std::size_t size, const LasIntervalSet& set, CString& message, Add&& add)
{
    std::vector<LasInterval> records;
    std::size_t skipped = 0;
    if (!ReadLasIntervals(text, size, set, records, skipped, message))
        return false;
    if (records.empty()) {
        message = MissingDataSetMessage(set.what, set.kind);
        return false;
    }
    for (LasInterval& r : records)
        add(r);
    if (skipped > 0)
        message = SkippedMessage(skipped);
    return true;
}

}  // namespace

bool ReadLasCore(const char* text, std::size_t size, CClipBoadBase& object, CString& message)
{
    auto& core = static_cast<CCoreClipbard&>(object);
    return ReadInto(text, size, kLasCoreSet, message, [&](LasInterval& r) {
        CoreInterval record;
        record.top = r.top;
        record.bottom = r.bottom;
        record.text = std::move(r.text);
        core.m_arrRecords.Add(record);
    });
}

bool ReadLasTops(const char* text, std::size_t size, CClipBoadBase& object, CString& message)
{
    auto& layer = static_cast<CTextLayClipboard&>(object);
    const bool ok = ReadInto(text, size, kLasTopsSet, message, [&](LasInterval& r) {
        TOP_BOT_TEXT record;
        record.top = r.top;
        record.bottom = r.bottom;
        record.text = std::move(r.text);
        layer.m_arrTexts.Add(record);
    });
    if (ok) {
        layer.m_fTopDepth = layer.m_arrTexts[0].top;
        layer.m_fBottomDepth = layer.m_arrTexts[layer.m_arrTexts.GetSize() - 1].bottom;
    }
    return ok;
}

bool RefuseLas(const char*, std::size_t, CClipBoadBase& object, CString& message)
{
    const KitKind kind = object.Kind();
    message = NoLasDataSetMessage(kind == KitKind::Litho     ? "岩性"
                                  : kind == KitKind::PropLay ? "属性层"
                                  : kind == KitKind::Sample  ? "样品"
                                                             : "符号");
    return false;
}

}  // namespace vorlane
