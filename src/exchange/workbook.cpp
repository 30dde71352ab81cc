#include "exchange/workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gsf/gsf.h>

#include "core/number_text.h"
#include "exchange/workbook_parts.h"

namespace vz {

namespace {

using namespace workbook;

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
}

std::string ImportFailure(const std::string& name, std::string_view reason) {
    return "无法导入“" + name + "”：" + std::string(reason) + "。";
}

std::string ExportFailure(const std::string& name, std::string_view reason) {
    return "无法导出到“" + name + "”：" + std::string(reason) + "。";
}

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kXlsMaxFileBytes = 256 * kMiB;

// A file created beside the target under a unique hidden name, removed again unless it was
// renamed onto the target.
class TempFileBeside {
public:
    explicit TempFileBeside(const std::string& target) {
        const std::size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        path_ = dir + "." + name + ".XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            error_ = errno;
            path_.clear();
            return;
        }
        // The finished file gets the mode the target has, or a new file's usual mode.
        struct stat st {};
        mode_t mode;
        if (stat(target.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(fd, mode);
        close(fd);
    }
    TempFileBeside(const TempFileBeside&) = delete;
    TempFileBeside& operator=(const TempFileBeside&) = delete;
    ~TempFileBeside() {
        if (!path_.empty()) unlink(path_.c_str());
    }

    bool created() const { return !path_.empty(); }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

    // Flushes the written file to the disk and renames it onto the target: 0, or the errno.
    int CommitTo(const std::string& target) {
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return errno;
        const int synced = fsync(fd) == 0 ? 0 : errno;
        close(fd);
        if (synced != 0) return synced;
        if (rename(path_.c_str(), target.c_str()) != 0) return errno;
        path_.clear();
        return 0;
    }

private:
    std::string path_;
    int error_ = 0;
};

std::size_t RowsToWrite(std::span<const WorkbookColumn* const> columns) {
    std::size_t rows = 0;
    for (const WorkbookColumn* column : columns)
        for (std::size_t k = column->size(); k > rows; --k)
            if (!(*column)[k - 1].empty()) {
                rows = k;
                break;
            }
    return rows;
}

bool HasPrefix(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }
constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kEmptyZipMagic("PK\x05\x06", 4);
constexpr std::string_view kOle2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// An OLE2 file holding an "EncryptedPackage" stream is an .xlsx encrypted with a password.
bool IsEncryptedPackage(GsfInput* input) {
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    if (!ole) return false;
    GsfInput* package = gsf_infile_child_by_name(ole, "EncryptedPackage");
    const bool encrypted = package != nullptr;
    if (package) g_object_unref(package);
    g_object_unref(ole);
    return encrypted;
}

ImportedSheet Finish(SheetCells cells, const std::string& name, int column_count) {
    ImportedSheet sheet;
    if (!cells.error.empty()) {
        sheet.outcome.message = ImportFailure(name, cells.error);
        return sheet;
    }
    cells.columns.resize(static_cast<std::size_t>(column_count));
    for (WorkbookColumn& column : cells.columns) {
        while (!column.empty() && column.back().empty()) column.pop_back();
        sheet.used_rows = std::max(sheet.used_rows, column.size());
    }
    for (WorkbookColumn& column : cells.columns) column.resize(sheet.used_rows + kImportFillerRows);
    sheet.columns = std::move(cells.columns);
    sheet.outcome.ok = true;
    return sheet;
}

}  // namespace

std::optional<WorkbookFormat> WorkbookFormatOfName(std::string_view path) {
    if (EndsWithNoCase(path, ".xls")) return WorkbookFormat::kXls;
    if (EndsWithNoCase(path, ".xlsx")) return WorkbookFormat::kXlsx;
    return std::nullopt;
}

ExportTarget ExportTargetFor(std::string_view chosen, WorkbookFormat picked) {
    if (const auto named = WorkbookFormatOfName(chosen)) return {std::string(chosen), *named};
    return {std::string(chosen) + (picked == WorkbookFormat::kXls ? ".xls" : ".xlsx"), picked};
}

ExchangeOutcome WriteWorkbook(const std::string& path, WorkbookFormat format,
                              std::span<const WorkbookColumn* const> columns) {
    const std::size_t rows = RowsToWrite(columns);
    if (format == WorkbookFormat::kXls && rows > kXlsMaxRows)
        return {false, ExportFailure(path, "数据有" + std::to_string(rows) +
                                               "行，超过了.xls工作簿的65536行。请改存为.xlsx工作簿（最多1048576行）")};
    if (rows > kXlsxMaxRows)
        return {false, ExportFailure(path, "数据有" + std::to_string(rows) + "行，超过了工作簿的1048576行")};

    TempFileBeside temp(path);
    if (!temp.created()) return {false, ExportFailure(path, SystemErrorText(temp.error()))};
    const std::string error = format == WorkbookFormat::kXls ? WriteXlsFile(temp.path(), columns, rows)
                                                             : WriteXlsxFile(temp.path(), columns, rows);
    if (!error.empty()) return {false, ExportFailure(path, error)};
    if (const int e = temp.CommitTo(path); e != 0) return {false, ExportFailure(path, SystemErrorText(e))};
    return {true, {}};
}

ImportedSheet ReadWorkbook(const std::string& path, int column_count) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return Finish({SystemErrorText(errno), {}}, path, column_count);
    struct stat st {};
    char head[8] = {};
    const bool stated = fstat(fd, &st) == 0;
    const ssize_t got = stated && S_ISREG(st.st_mode) ? read(fd, head, sizeof head) : -1;
    const int read_error = errno;
    close(fd);
    if (!stated || !S_ISREG(st.st_mode)) return Finish({"这不是一个文件", {}}, path, column_count);
    if (got < 0) return Finish({SystemErrorText(read_error), {}}, path, column_count);
    if (st.st_size == 0) return Finish({kEmptyFile, {}}, path, column_count);
    const std::string_view magic(head, static_cast<std::size_t>(got));

    if (HasPrefix(magic, kZipMagic) || HasPrefix(magic, kEmptyZipMagic))
        return Finish(ReadXlsxFile(path, column_count), path, column_count);
    if (HasPrefix(magic, kOle2Magic)) {
        if (static_cast<std::size_t>(st.st_size) > kXlsMaxFileBytes)
            return Finish({"文件过大（.xls工作簿最多读取256MB）", {}}, path, column_count);
        EnsureGsf();
        GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
        const bool encrypted = input && IsEncryptedPackage(input);
        if (input) g_object_unref(input);
        if (encrypted) return Finish({kEncrypted, {}}, path, column_count);
        return Finish(ReadXlsFile(path, column_count), path, column_count);
    }
    return Finish({kDamaged, {}}, path, column_count);
}

ImportedSheet ReadWorkbookBytes(std::string_view bytes, const std::string& name, int column_count) {
    if (bytes.empty()) return Finish({kEmptyFile, {}}, name, column_count);
    if (HasPrefix(bytes, kZipMagic) || HasPrefix(bytes, kEmptyZipMagic))
        return Finish(ReadXlsxMemory(bytes, column_count), name, column_count);
    if (!HasPrefix(bytes, kOle2Magic)) return Finish({kDamaged, {}}, name, column_count);
    // The .xls reader works on files: the bytes go to a private temporary file first.
    const char* tmpdir = std::getenv("TMPDIR");
    std::string path = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/vizezuv-import-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return Finish({SystemErrorText(errno), {}}, name, column_count);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    ImportedSheet sheet = written == bytes.size() ? ReadWorkbook(path, column_count)
                                                  : Finish({SystemErrorText(errno), {}}, name, column_count);
    unlink(path.c_str());
    if (!sheet.outcome.ok) {
        const std::size_t at = sheet.outcome.message.find(path);
        if (at != std::string::npos) sheet.outcome.message.replace(at, path.size(), name);
    }
    return sheet;
}

namespace workbook {

void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string text) {
    if (text.empty() || column >= cells.columns.size()) return;
    WorkbookColumn& col = cells.columns[column];
    if (col.size() <= row) col.resize(row + 1);
    col[row] = std::move(text);
}

std::string TextTooLongReason(std::size_t row, std::size_t column) {
    return "第" + std::to_string(row + 1) + "行第" + std::to_string(column + 1) + "列的文字超过32767个字符";
}

void EnsureGsf() {
    static const bool initialised = [] {
        gsf_init();
        // Damaged compound files are reported to the user; libgsf's own complaints stay quiet.
        for (const char* domain : {"libgsf:msole", "libgsf"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        return true;
    }();
    (void)initialised;
}

bool NumberCellValue(std::string_view text, double& value) {
    if (!IsNumericText(text)) return false;
    // Most numbers are written plainly ("-12.5"): read those directly, without the general
    // reading's blank-free copy.
    const bool plain = text.find_first_not_of("+-.0123456789") == std::string_view::npos;
    const auto [end, ec] = plain ? std::from_chars(text.data(), text.data() + text.size(), value) : std::from_chars_result{};
    if (!plain || ec != std::errc() || end != text.data() + text.size()) value = ReadLeadingNumber(text);
    return std::isfinite(value);
}

namespace {

// Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

constexpr long long kDays1899To1970 = 25569;  // serial of 1970-01-01 in the 1900 system
constexpr long long kDays1904To1970 = 24107;  // the same in the 1904 system
constexpr double kLastSerial = 2958466;       // 10000-01-01

}  // namespace

std::string DateSerialText(double serial, DateKind kind, bool date1904) {
    if (kind == DateKind::kNone || !std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return PlainText(serial);
    const long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    const long long of_day = seconds % 86400;
    char text[48];
    std::string out;
    if (kind != DateKind::kTime) {
        long long y;
        unsigned m, d;
        if (!date1904 && days == 60) {
            y = 1900, m = 2, d = 29;  // the leap day the 1900 system counts although it never was
        } else {
            if (!date1904 && days < 60) ++days;  // before that day the serials run one behind
            CivilFromDays(days - (date1904 ? kDays1904To1970 : kDays1899To1970), y, m, d);
        }
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
        out = text;
    }
    if (kind != DateKind::kDate) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", of_day / 3600, of_day / 60 % 60, of_day % 60);
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

DateKind DateKindOfFormatCode(std::string_view code) {
    bool date = false, time = false, month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) time = true;
            i = close;
        } else {
            switch (c) {
            case 'y': case 'Y': case 'd': case 'D': date = true; break;
            case 'h': case 'H': case 's': case 'S': time = true; break;
            case 'm': case 'M': month = true; break;
            default: break;
            }
        }
    }
    if (month && !time) date = true;  // "m" is a month unless hours or seconds stand beside it
    if (date && time) return DateKind::kDateTime;
    if (date) return DateKind::kDate;
    return time ? DateKind::kTime : DateKind::kNone;
}

DateKind DateKindOfBuiltInFormat(int id) {
    if (id == 22) return DateKind::kDateTime;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 || id == 58)
        return DateKind::kDate;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
        return DateKind::kTime;
    return DateKind::kNone;
}

std::string SystemErrorText(int error_number) {
    switch (error_number) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有访问权限";
    case EROFS: return "磁盘是只读的";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case ENAMETOOLONG: return "文件名太长";
    default: return std::string("系统错误：") + std::strerror(error_number);
    }
}

}  // namespace workbook
}  // namespace vz
