// LasMessages: the texts, in the language of the user interface.
#include "text/LasMessages.h"

namespace vorlane {

CString WrappedStepMessage(const std::string& depth)
{
    return CString("文件的换行数据在深度 " + depth +
                   " 处的一步有误：每一步须以单独一行的深度开始，且每条曲线恰好一个值。文件未导入。");
}

CString LeftOutSetsMessage(const std::vector<std::string>& sections)
{
    std::string names;
    for (const std::string& s : sections)
        names += (names.empty() ? "~" : "、~") + s;
    return CString("以下数据段与导入的曲线定义不同，未导入：" + names + "。");
}

CString MissingDataSetMessage(const char* what, const char* kind)
{
    std::string section = kind;  // CORE: ~Core_Data
    for (std::size_t i = 1; i < section.size(); ++i)
        section[i] = static_cast<char>(section[i] >= 'A' && section[i] <= 'Z' ? section[i] - 'A' + 'a' : section[i]);
    return CString(std::string("这个 LAS 文件没有") + what + "数据（~" + section + "_Data 数据段），未导入任何数据。");
}

CString MissingCurveMessage(const char* what, const char* mnemonic)
{
    return CString(std::string("这个 LAS 文件的") + what + "数据段没有 " + mnemonic + " 曲线，未导入任何数据。");
}

CString NoLasDataSetMessage(const char* what)
{
    return CString(std::string("这是一个 LAS 文件，其中没有") + what + "数据，未导入任何数据。");
}

}  // namespace vorlane
