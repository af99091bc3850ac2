// Standard texts of the framework's exceptions (Chinese, code page 936) and ReportError.
#include "platform/Exceptions.h"

#include <cstdio>

#include "platform/PathText.h"
#include "platform/Sys.h"

namespace vorlane {

namespace {

const char* FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return "找不到文件“%s”。";
    case CFileException::badPath: return "路径“%s”无效。";
    case CFileException::tooManyOpenFiles: return "打开的文件太多，无法打开“%s”。";
    case CFileException::accessDenied: return "拒绝访问“%s”。";
    case CFileException::invalidFile: return "试图对无效的文件“%s”进行操作。";
    case CFileException::removeCurrentDir: return "无法删除当前工作目录“%s”。";
    case CFileException::directoryFull: return "目录已满，无法创建“%s”。";
    case CFileException::badSeek: return "在“%s”中定位失败。";
    case CFileException::hardIO: return "读写“%s”时发生硬件输入/输出错误。";
    case CFileException::sharingViolation: return "访问“%s”时发生共享冲突。";
    case CFileException::lockViolation: return "访问“%s”时发生锁定冲突。";
    case CFileException::diskFull: return "写入“%s”时磁盘已满。";
    case CFileException::endOfFile: return "读取“%s”时意外到达文件末尾。";
    case CFileException::fileTooLarge: return "文件“%s”太大，无法导入。";
    case CFileException::textNotConvertible: return "文件“%s”的文字无法转换为系统的代码页，未导入。";
    case CFileException::changedWhileRead: return "文件“%s”在读取期间被另一个程序更改，未导入任何数据。请在它写完后再试一次。";
    default: return "访问“%s”时发生意外的文件错误。";
    }
}

}  // namespace

// The exclamation icon is OR-ed in, so type should carry no icon of its own: 0x40 with 0x30 gives
// 0x70, which is neither.
int CException::ReportError(unsigned type, unsigned /*messageId*/) const
{
    return sys::ShowMessage(GetErrorMessage().c_str(), type | sys::kMbIconExclamation);
}

CString CFileException::GetErrorMessage() const
{
    const CString name = m_strFileName.IsEmpty() ? CString("未命名文件") : PathAsShown(m_strFileName);
    const CString pattern = FileCauseText(m_cause);
    CString out;
    const int at = pattern.Find("%s");
    out += pattern.Left(at);
    out += name;
    out += pattern.Mid(at + 2);
    return out;
}

CString CMemoryException::GetErrorMessage() const
{
    return "内存不足。";
}

CString CArchiveException::GetErrorMessage() const
{
    return m_cause == endOfFile ? "读取时意外到达文件末尾。" : "读写数据时发生意外错误。";
}

CString COleException::GetErrorMessage() const
{
    if (m_sc == kClipbrdCantOpen || m_sc == kClipbrdCantSet)
        return "无法打开剪贴板：另一个程序正在使用它。请稍后再试。";
    if (m_sc == kClipbrdChanged)
        return "导入期间另一个程序替换了剪贴板上的文本，未导入任何数据。请再试一次。";
    if (m_sc == kEOutOfMemory)
        return "内存不足。";
    char text[96];
    // Going through uint32_t first stops sign extension where unsigned long has 64 bits:
    // 0x800401D0 would otherwise print as FFFFFFFF800401D0.
    std::snprintf(text, sizeof text, "发生意外的 OLE 错误（0x%08lX）。",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(m_sc)));
    return text;
}

}  // namespace vorlane
