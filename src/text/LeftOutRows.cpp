// LeftOutRows: the texts, in the language of the user interface.
#include "text/LeftOutRows.h"

#include <string>

namespace vorlane {

CString RowsWithoutDepthMessage(std::size_t rows, const char* depth)
{
    return CString("有 " + std::to_string(rows) + " 行的" + depth + "不是数字，未导入。");
}

}  // namespace vorlane
