// Standard-library exceptions at the import boundary, reported as the framework reports its own,
// and the data name refused before an import.
#include "automation/ImportBoundary.h"

#include "automation/MemberHandlers.h"
#include "platform/Sys.h"

namespace vorlane {

void ReportStandardException(const std::exception& e)
{
    // bad_array_new_length is a bad_alloc; length_error is what a string or vector throws
    // when asked for more than it can ever hold (a file of 1 GiB or more in a 32-bit host).
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e)) {
        CMemoryException().ReportError(0 /*MB_OK*/);
        return;
    }
    sys::ShowMessage("发生意外错误。", sys::kMbOk | sys::kMbIconExclamation);
}

bool RefusedInexactName(const Value& name)
{
    if (!name.IsInexact())
        return false;
    const std::string text = "数据名“" + name.Str() + "”含有系统代码页没有的字符，未导入。请换一个名称。";
    sys::ShowMessage(text.c_str(), sys::kMbOk | sys::kMbIconExclamation);
    return true;
}

}  // namespace vorlane
