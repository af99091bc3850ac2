// What the automation classes share over their kit collection: Copy(n) and the count property.
#pragma once

#include <cstdint>

#include "kit/CClipboardKit.h"
#include "platform/DialogResult.h"
#include "platform/ParallelParts.h"

namespace vorlane {

// Copy(n): the n-th object of the last completed import goes to the clipboard.
// False for n below 0, at or beyond the count, or beyond the collection. A large object's
// blocks are made in parts by one team of threads.
inline bool CopyKitObject(CClipboardKit& kit, std::int32_t count, std::int16_t n)
{
    if (n < 0 || n >= count || n >= kit.GetSize())
        return false;
    PartTeamScope team;
    kit.GetData(n)->Copy();
    return true;
}

// CopyCvrNum / CopyColNum: the low 16 bits of the count as a signed short.
inline std::int16_t CountProperty(std::int32_t count)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(count & 0xFFFF));
}

// Sets the previous import's objects aside while a new import fills the collection. Unless
// the new import is confirmed, its objects are dropped and the previous ones come back.
class PendingImport {
public:
    explicit PendingImport(CClipboardKit& kit) : m_kit(kit) { m_previous.Swap(kit); }
    PendingImport(const PendingImport&) = delete;
    PendingImport& operator=(const PendingImport&) = delete;
    ~PendingImport()
    {
        if (!m_confirmed)
            m_kit.Swap(m_previous);
    }
    void Confirm() { m_confirmed = true; }

private:
    CClipboardKit& m_kit;
    CClipboardKit m_previous;
    bool m_confirmed = false;
};

// Runs a paste dialog of an interactive import. The dialog adds its objects to the owner's
// collection; after OK they replace the previous import's and the count is theirs, after
// anything else the owner is as it was.
template <class Owner, class Dialog>
bool RunPasteDialog(Owner& owner, Dialog& dlg)
{
    PendingImport pending(owner.m_kit);
    if (dlg.DoModal() != IDOK)
        return false;
    pending.Confirm();
    owner.m_nCount = dlg.GetMappedCount();
    return true;
}

}  // namespace vorlane
