#pragma once
// The reasons a workbook cannot be read or written, shown to the user after the file's name.

#include <cstddef>
#include <string>

namespace vz::workbook {

inline constexpr const char* kDamaged = "文件已损坏，或不是Excel工作簿";
inline constexpr const char* kEncrypted = "工作簿设有打开密码（已加密），请在Excel中取消密码后再导入";
inline constexpr const char* kEmptyFile = "文件是空的";
inline constexpr const char* kNoWorksheet = "工作簿中没有工作表";
inline constexpr const char* kOutOfMemory = "内存不足";
// The .xls reader program (vizezuv-xls-reader) is not where the program was installed.
inline constexpr const char* kReaderMissing = "找不到读取.xls工作簿的程序vizezuv-xls-reader，请重新安装Vizezuv";
// Not shown: the reason a reader or writer gives when the user cancelled it.
inline constexpr const char* kCancelled = "已取消";

// The reason given when a text is longer than a cell holds (32767 characters); row and column
// counted from 0.
std::string TextTooLongReason(std::size_t row, std::size_t column);

// The reason for a failed system call, in words for the user.
std::string SystemErrorText(int error_number);

}  // namespace vz::workbook
