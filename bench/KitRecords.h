// The records a decoded kit object holds, for the benchmarks' checks of the work they time.
#pragma once

#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CLithoClipboard.h"
#include "kit/CPropLayClipboard.h"
#include "kit/CSampleLayClipbard.h"
#include "kit/CSymbolClipbard.h"
#include "kit/CTextLayClipboard.h"

namespace vorlane::bench {

inline long KitRecords(const CClipBoadBase& o)
{
    switch (o.Kind()) {
    case KitKind::Core: return static_cast<const CCoreClipbard&>(o).m_arrRecords.GetSize();
    case KitKind::Curve: return static_cast<const CCurverClipboard&>(o).m_arrData.GetSize();
    case KitKind::Discrete: return static_cast<const CDiscreteClipBoard&>(o).m_arrPoints.GetSize();
    case KitKind::Litho: return static_cast<const CLithoClipboard&>(o).m_arrRecords.GetSize();
    case KitKind::PropLay: return static_cast<const CPropLayClipboard&>(o).m_arrRecords.GetSize();
    case KitKind::Sample: return static_cast<const CSampleLayClipbard&>(o).m_arrRecords.GetSize();
    case KitKind::Symbol: return static_cast<const CSymbolClipbard&>(o).m_arrRecords.GetSize();
    case KitKind::TextLay: return static_cast<const CTextLayClipboard&>(o).m_arrTexts.GetSize();
    }
    return -1;
}

}  // namespace vorlane::bench
