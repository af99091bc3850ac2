// PublishRawText-then-kit import of the plain loaders, and their one-member dispatch table.
#include "automation/PlainLoaders.h"

#include <memory>
#include <string>

#include "automation/ImportBoundary.h"
#include "automation/LasRecords.h"
#include "automation/MemberHandlers.h"
#include "automation/RawText.h"
#include "automation/SemicolonRows.h"
#include "kit/CClipboardKit.h"
#include "kit/CCoreClipbard.h"
#include "kit/CLithoClipboard.h"
#include "kit/CPropLayClipboard.h"
#include "kit/CSampleLayClipbard.h"
#include "kit/CSymbolClipbard.h"
#include "platform/ByteSearch.h"
#include "platform/MessageBox.h"
#include "text/LasHeader.h"

namespace vorlane {

namespace {

template <class Kit> struct KindTraits;
template <> struct KindTraits<CCoreClipbard> { static constexpr const char* name = "CoreData"; static constexpr LasRecordReader las = &ReadLasCore; };
template <> struct KindTraits<CLithoClipboard> { static constexpr const char* name = "LithoData"; static constexpr LasRecordReader las = &RefuseLas; };
template <> struct KindTraits<CPropLayClipboard> { static constexpr const char* name = "LayData"; static constexpr LasRecordReader las = &RefuseLas; };
template <> struct KindTraits<CSampleLayClipbard> { static constexpr const char* name = "SamData"; static constexpr LasRecordReader las = &RefuseLas; };
template <> struct KindTraits<CSymbolClipbard> { static constexpr const char* name = "SymData"; static constexpr LasRecordReader las = &RefuseLas; };

}  // namespace

bool PlainLoadCopy(CCmdTarget& target, CFile& file, const char* path, const char* name,
                   const char* defaultName, std::unique_ptr<CClipBoadBase> (*make)(), LasRecordReader readLas)
{
    const bool ok = RunImport(target, [&] {
        RawTextPublication publication;
        std::unique_ptr<CClipBoadBase> object = make();
        object->m_strName = name ? name : defaultName;
        // A LAS file's records come from its data set, read before the text is published;
        // any other text is the kit reader's, a semicolon-separated one in the reader's form.
        bool las = false;
        bool taken = false;
        std::size_t size = 0, lines = 0;
        std::string semicolonRows;
        CString message;
        {
            // The text is read straight into the clipboard's block and kept nowhere else, in
            // one run: the memory of the threads of a read in parts would take the hand-over,
            // which holds about three times the file, beyond that.
            file.Open(path, CFile::modeRead);
            size = ReadFileIntoPublication(file, publication, FileReading::OneRun);
            const char* const text = publication.MemFile().Data();
            las = IsLasText(text, text + size);
            taken = las && readLas(text, size, *object, message);
            if (!las)
                lines = CountByte(text, text + size, '\n');  // the kit's rows go straight into its block
            if (!las && object->RowShape() && IsSemicolonText(text, size))
                semicolonRows = SemicolonRowsForReader(text, size, *object->RowShape());
            PublishRawText(publication);
        }
        // the object goes with its one hand-over
        if (las && taken)
            CopyKitObjectOnce(std::move(object));
        else if (!semicolonRows.empty())
            LoadRowsAndCopyOnce(std::move(object), std::move(semicolonRows));
        else if (!las)
            LoadTextAndCopyOnce(std::move(object), publication.Archive(), size, lines);
        if (!message.IsEmpty())
            AfxMessageBox(message, sys::kMbOk | (taken ? sys::kMbIconInformation : sys::kMbIconExclamation));
        return true;
    });
    file.Close();
    return ok;
}

template <class Kit>
bool PlainLoaderObject<Kit>::LoadCopy(const char* file, const char* name)
{
    return PlainLoadCopy(*this, m_file, file, name, KindTraits<Kit>::name,
                         [] { return std::unique_ptr<CClipBoadBase>(std::make_unique<Kit>()); }, KindTraits<Kit>::las);
}

template <class Kit>
const ClassMembers& PlainLoaderObject<Kit>::GetMemberTable() const
{
    static const MemberInfo members[] = {
        {"LoadCopy", 1, MemberKind::Method, 2, {VarType::Path, VarType::String}, VarType::Bool,
         &CallWithPathAndName<PlainLoaderObject<Kit>, &PlainLoaderObject<Kit>::LoadCopy>, nullptr},
    };
    static const ClassMembers table{members, 1};
    return table;
}

// The member templates are defined in this file, so a new kit needs its instantiation here and a
// KindTraits entry.
template class PlainLoaderObject<CCoreClipbard>;
template class PlainLoaderObject<CLithoClipboard>;
template class PlainLoaderObject<CPropLayClipboard>;
template class PlainLoaderObject<CSampleLayClipbard>;
template class PlainLoaderObject<CSymbolClipbard>;

}  // namespace vorlane
