/*
 * Turns failures into reasons for the user: a cell's position counted from 1, and plain words for
 * common errno values, with strerror's text for any other.
 */
#include "exchange/failure_reasons.h"

#include <cerrno>
#include <cstring>

namespace vz::workbook {

std::string TextTooLongReason(std::size_t row, std::size_t column) {
    // Row 0, column 2 is shown as row 1, column 3.
    return "第" + std::to_string(row + 1) + "行第" + std::to_string(column + 1) + "列的文字超过32767个字符";
}

std::string SystemErrorText(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "文件或文件夹不存在";
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case EROFS:
            return "磁盘是只读的";
        // A full disk and a used-up quota give the same reason.
        case ENOSPC:
        case EDQUOT:
            return "磁盘空间不足";
        case EISDIR:
            return "这是一个文件夹";
        case ENOTDIR:
            return "路径中有一部分不是文件夹";
        case ENAMETOOLONG:
            return "文件名太长";
        default:
            return std::string("系统错误：") + std::strerror(error_number);
    }
}

}  // namespace vz::workbook
