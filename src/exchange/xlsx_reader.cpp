// The .xlsx reader: libzip opens the package, QXmlStreamReader streams its XML parts. Hostile
// packages are held off by limits: every part is inflated through a counting device that stops
// at a size cap and at an implausible inflation ratio (zip bombs), documents with a DTD are
// refused (no entity expansion at all), and rows and columns must lie inside a worksheet.

#include <zip.h>

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "exchange/workbook_parts.h"

namespace vz::workbook {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kAnyPartMax = 64 * kMiB;       // every part may inflate this far
constexpr std::uint64_t kSheetMax = 1024 * kMiB;       // a worksheet, at most
constexpr std::uint64_t kSharedStringsMax = 256 * kMiB;
constexpr std::uint64_t kMaxInflationRatio = 200;      // beyond kAnyPartMax, per compressed byte
constexpr std::uint64_t kMaxColumn = 16'384;
constexpr const char* kTooLarge = "工作簿解压后过大（可能是恶意构造的文件）";

// A part of the package as a sequential device that inflates on demand and counts.
class ZipPartDevice final : public QIODevice {
public:
    ZipPartDevice(zip_file_t* file, std::uint64_t cap) : file_(file), cap_(cap) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ZipPartDevice() override { zip_fclose(file_); }

    bool isSequential() const override { return true; }
    bool too_large() const { return too_large_; }
    bool failed() const { return failed_; }
    int zip_error() const { return zip_error_; }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (too_large_ || failed_ || max <= 0) return -1;
        const zip_int64_t n = zip_fread(file_, data, static_cast<zip_uint64_t>(max));
        if (n < 0) {
            failed_ = true;
            zip_error_ = zip_error_code_zip(zip_file_get_error(file_));
            return -1;
        }
        produced_ += static_cast<std::uint64_t>(n);
        if (produced_ > cap_) {
            too_large_ = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_;
    std::uint64_t cap_;
    std::uint64_t produced_ = 0;
    bool too_large_ = false;
    bool failed_ = false;
    int zip_error_ = 0;
};

struct Relationship {
    QString id;
    QString type;
    std::string target;  // the resolved part name
};

// Part names are resolved against the folder ("" or ending in "/") of the part that refers to them.
std::string ResolvePartName(const std::string& folder, const QString& target) {
    const std::string t = target.toStdString();
    const std::string path = !t.empty() && t.front() == '/' ? t.substr(1) : folder + t;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    return dir + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// "AB12" -> column 28 (from 1), row 12; 0 where a part is missing.
void ParseCellReference(QStringView ref, std::uint64_t& column, std::uint64_t& row) {
    column = 0;
    row = 0;
    qsizetype i = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = ref[i].unicode();
        const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        if (upper < u'A' || upper > u'Z') break;
        column = std::min<std::uint64_t>(column * 26 + (upper - u'A' + 1), kMaxColumn + 1);
    }
    for (; i < ref.size(); ++i) {
        const char16_t c = ref[i].unicode();
        if (c < u'0' || c > u'9') break;
        row = std::min<std::uint64_t>(row * 10 + (c - u'0'), kXlsxMaxRows + 1);
    }
}

std::optional<std::uint64_t> ParseUnsigned(QStringView text) {
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Strings in the package escape some characters as _xHHHH_.
std::string DecodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) return text.toStdString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out.toStdString();
}

class XlsxPackage {
public:
    explicit XlsxPackage(zip_t* zip) : zip_(zip) {}
    ~XlsxPackage() {
        if (zip_) zip_discard(zip_);
    }
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    SheetCells Read(int column_count) {
        cells_.columns.resize(static_cast<std::size_t>(column_count));
        column_count_ = static_cast<std::uint64_t>(column_count);
        std::string workbook = "xl/workbook.xml";
        for (const Relationship& r : ReadRelationships("_rels/.rels"))
            if (r.type.endsWith(QLatin1String("/officeDocument"))) workbook = r.target;
        if (!ok()) return Fail();
        const std::vector<Relationship> rels = ReadRelationships(RelationshipsPartOf(workbook));
        const std::string sheet = FirstWorksheet(workbook, rels);
        if (!ok()) return Fail();
        if (sheet.empty()) {
            error_ = kNoWorksheet;
            return Fail();
        }
        for (const Relationship& r : rels) {
            if (r.type.endsWith(QLatin1String("/sharedStrings"))) ReadSharedStrings(r.target);
            if (r.type.endsWith(QLatin1String("/styles"))) ReadStyles(r.target);
        }
        if (ok()) ReadSheet(sheet);
        return ok() ? std::move(cells_) : Fail();
    }

private:
    bool ok() const { return error_.empty(); }
    SheetCells Fail() {
        SheetCells failed;
        failed.error = error_;
        return failed;
    }

    // Opens a part for streaming; nullptr (with no error) when the package has no such part.
    std::unique_ptr<ZipPartDevice> OpenPart(const std::string& name, std::uint64_t max) {
        const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) return nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
            error_ = kDamaged;
            return nullptr;
        }
        std::uint64_t cap = kAnyPartMax;
        if (st.valid & ZIP_STAT_COMP_SIZE) cap = std::max(cap, std::min(max, st.comp_size * kMaxInflationRatio));
        if (st.valid & ZIP_STAT_SIZE) {
            if (st.size > cap) {
                error_ = kTooLarge;
                return nullptr;
            }
            cap = st.size;  // an honest part inflates to exactly its stated size, and no further
        }
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!file) {
            const int code = zip_error_code_zip(zip_get_error(zip_));
            error_ = code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP ? kEncrypted : kDamaged;
            return nullptr;
        }
        return std::make_unique<ZipPartDevice>(file, cap);
    }

    // Runs `on_start` for every start element of a part; false when the part is missing.
    template <typename OnStart>
    bool Parse(const std::string& name, std::uint64_t max, OnStart on_start) {
        std::unique_ptr<ZipPartDevice> device = OpenPart(name, max);
        if (!device) return false;
        QXmlStreamReader xml(device.get());
        xml.setEntityExpansionLimit(0);
        while (ok() && !xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: on_start(xml); break;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: error_ = kDamaged; break;
            default: break;
            }
        }
        if (ok() && xml.hasError()) {
            error_ = device->too_large() ? kTooLarge
                     : device->failed() && device->zip_error() == ZIP_ER_MEMORY ? "内存不足"
                                                                                : kDamaged;
        }
        return true;
    }

    std::vector<Relationship> ReadRelationships(const std::string& part) {
        std::vector<Relationship> rels;
        const std::string folder = part.substr(0, part.find("_rels/"));
        Parse(part, kAnyPartMax, [&](QXmlStreamReader& xml) {
            if (xml.name() != QLatin1String("Relationship")) return;
            const QXmlStreamAttributes a = xml.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) return;
            rels.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                            ResolvePartName(folder, a.value(QLatin1String("Target")).toString())});
        });
        return rels;
    }

    std::string FirstWorksheet(const std::string& workbook, const std::vector<Relationship>& rels) {
        std::string first;
        const bool found = Parse(workbook, kAnyPartMax, [&](QXmlStreamReader& xml) {
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && first.empty()) {
                // The first sheet in the workbook's order that is a worksheet (not a chart sheet).
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (a.name() != QLatin1String("id") || a.namespaceUri().isEmpty()) continue;
                    for (const Relationship& r : rels)
                        if (r.id == a.value() && r.type.endsWith(QLatin1String("/worksheet"))) first = r.target;
                }
            }
        });
        if (!found && ok()) error_ = kDamaged;
        return first;
    }

    void ReadSharedStrings(const std::string& part) {
        std::unique_ptr<ZipPartDevice> device = OpenPart(part, kSharedStringsMax);
        if (!device) return;
        QXmlStreamReader xml(device.get());
        xml.setEntityExpansionLimit(0);
        QString item;
        int phonetic_depth = 0;
        bool in_item = false;
        while (ok() && !xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (xml.name() == QLatin1String("si")) {
                    in_item = true;
                    item.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic_depth;
                } else if (xml.name() == QLatin1String("t") && in_item && phonetic_depth == 0) {
                    item += xml.readElementText();
                }
                break;
            case QXmlStreamReader::EndElement:
                if (xml.name() == QLatin1String("rPh")) --phonetic_depth;
                if (xml.name() == QLatin1String("si")) {
                    in_item = false;
                    strings_ += DecodeEscapes(item);
                    string_ends_.push_back(strings_.size());
                }
                break;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: error_ = kDamaged; break;
            default: break;
            }
        }
        if (ok() && xml.hasError()) error_ = device->too_large() ? kTooLarge : kDamaged;
    }

    void ReadStyles(const std::string& part) {
        std::vector<std::pair<int, DateKind>> custom;
        bool in_cell_xfs = false;
        std::unique_ptr<ZipPartDevice> device = OpenPart(part, kAnyPartMax);
        if (!device) return;
        QXmlStreamReader xml(device.get());
        xml.setEntityExpansionLimit(0);
        while (ok() && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) error_ = kDamaged;
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) in_cell_xfs = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                custom.emplace_back(a.value(QLatin1String("numFmtId")).toInt(),
                                    DateKindOfFormatCode(a.value(QLatin1String("formatCode")).toString().toStdString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                in_cell_xfs = true;
            } else if (xml.name() == QLatin1String("xf") && in_cell_xfs) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                DateKind kind = DateKindOfBuiltInFormat(id);
                for (const auto& [custom_id, custom_kind] : custom)
                    if (custom_id == id) kind = custom_kind;
                xf_dates_.push_back(kind);
            }
        }
        if (ok() && xml.hasError()) error_ = device->too_large() ? kTooLarge : kDamaged;
    }

    // The text of a number cell: a date where its style shows one, else the plain number.
    std::string NumberText(const std::string& v, std::uint64_t style) const {
        double value = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc() || end != v.data() + v.size()) return v;  // not a number after all: as written
        const DateKind kind = style < xf_dates_.size() ? xf_dates_[style] : DateKind::kNone;
        if (kind != DateKind::kNone) return DateSerialText(value, kind, date1904_);
        return IsPlainTextForm(v) ? v : PlainText(value);
    }

    // An ISO 8601 date cell as "2024-01-05" or "2024-01-05 13:30:00".
    static std::string IsoDateText(std::string s) {
        s.resize(std::min<std::size_t>(s.size(), 19));
        if (s.size() > 10 && s[10] == 'T') s[10] = ' ';
        if (s.size() == 19 && s.compare(10, 9, " 00:00:00") == 0) s.resize(10);
        return s;
    }

    // The cell being read: its place, type and style, and the text of its value element (or of
    // its inline string's runs).
    struct Cell {
        bool open = false;
        bool has_value = false;
        QString type_storage;
        std::uint64_t style = 0;
        std::uint64_t row = 0;
        std::uint64_t column = 0;
        QString text;
    };

    // Reads the attributes of a <c>; false when the cell lies outside the columns read.
    bool StartCell(const QXmlStreamReader& xml, std::uint64_t& row, std::uint64_t& column, Cell& cell) {
        std::uint64_t ref_column = 0, ref_row = 0;
        cell.type_storage.clear();
        cell.style = 0;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QStringView name = a.name();
            if (name == QLatin1String("r")) ParseCellReference(a.value(), ref_column, ref_row);
            else if (name == QLatin1String("t")) cell.type_storage = a.value().toString();
            else if (name == QLatin1String("s")) cell.style = a.value().toULongLong();
        }
        column = ref_column != 0 ? ref_column : column + 1;
        if (ref_row != 0) row = ref_row;
        if (row == 0) row = 1;  // a cell outside any row element
        if (column > kMaxColumn || row > kXlsxMaxRows) {
            error_ = kDamaged;
            return false;
        }
        cell.open = column <= column_count_;
        cell.has_value = false;
        cell.text.resize(0);
        cell.row = row;
        cell.column = column;
        return cell.open;
    }

    void FinishCell(Cell& cell) {
        cell.open = false;
        if (!cell.has_value) return;
        const QString& type = cell.type_storage;
        std::string text;
        if (type.isEmpty() || type == QLatin1String("n")) {
            text = NumberText(cell.text.trimmed().toStdString(), cell.style);
        } else if (type == QLatin1String("s")) {
            const std::optional<std::uint64_t> index = ParseUnsigned(cell.text.trimmed());
            if (!index || *index >= string_ends_.size()) {
                error_ = kDamaged;
                return;
            }
            const std::size_t begin = *index == 0 ? 0 : string_ends_[*index - 1];
            text = strings_.substr(begin, string_ends_[*index] - begin);
        } else if (type == QLatin1String("b")) {
            const QString v = cell.text.trimmed();
            text = v == QLatin1String("1") || v == QLatin1String("true") ? "TRUE" : "FALSE";
        } else if (type == QLatin1String("d")) {
            text = IsoDateText(cell.text.trimmed().toStdString());
        } else {
            text = DecodeEscapes(cell.text);  // inline strings, formula texts, errors
        }
        PutCell(cells_, cell.row - 1, cell.column - 1, std::move(text));
    }

    void ReadSheet(const std::string& part) {
        std::unique_ptr<ZipPartDevice> device = OpenPart(part, kSheetMax);
        if (!device) {
            if (ok()) error_ = kDamaged;
            return;
        }
        QXmlStreamReader xml(device.get());
        xml.setEntityExpansionLimit(0);
        std::uint64_t row = 0;     // from 1
        std::uint64_t column = 0;  // from 1
        Cell cell;
        bool collecting = false;  // inside a <v>, or a <t> of an inline string
        while (ok() && !xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QStringView name = xml.name();
                if (name == QLatin1String("c")) {
                    if (!StartCell(xml, row, column, cell) && ok()) xml.skipCurrentElement();
                } else if (name == QLatin1String("row")) {
                    const QStringView r = xml.attributes().value(QLatin1String("r"));
                    const std::optional<std::uint64_t> n = r.isEmpty() ? std::optional(row + 1) : ParseUnsigned(r);
                    if (!n || *n == 0 || *n > kXlsxMaxRows) error_ = kDamaged;
                    else row = *n;
                    column = 0;
                } else if (cell.open && (name == QLatin1String("v") || name == QLatin1String("t"))) {
                    collecting = true;
                    cell.has_value = true;
                } else if (cell.open && name == QLatin1String("is")) {
                    cell.has_value = true;
                } else if (name == QLatin1String("f") || name == QLatin1String("rPh")) {
                    xml.skipCurrentElement();  // formulas (their cached value serves) and phonetic runs
                }
                break;
            }
            case QXmlStreamReader::Characters:
                if (collecting) cell.text.append(xml.text());
                break;
            case QXmlStreamReader::EndElement:
                collecting = false;
                if (cell.open && xml.name() == QLatin1String("c")) FinishCell(cell);
                break;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: error_ = kDamaged; break;
            default: break;
            }
        }
        if (ok() && xml.hasError()) error_ = device->too_large() ? kTooLarge : kDamaged;
    }

    zip_t* zip_;
    std::string error_;
    SheetCells cells_;
    std::uint64_t column_count_ = 0;
    std::string strings_;                   // the shared strings one after another
    std::vector<std::size_t> string_ends_;  // where each ends in strings_
    std::vector<DateKind> xf_dates_;
    bool date1904_ = false;
};

std::string OpenFailure(int code, int system_error) {
    switch (code) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ: return SystemErrorText(system_error);
    case ZIP_ER_MEMORY: return "内存不足";
    default: return kDamaged;
    }
}

}  // namespace

SheetCells ReadXlsxFile(const std::string& path, int column_count) {
    int code = 0;
    errno = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) return {OpenFailure(code, errno), {}};
    return XlsxPackage(zip).Read(column_count);
}

SheetCells ReadXlsxMemory(std::string_view bytes, int column_count) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!zip) {
        if (source) zip_source_free(source);
        return {OpenFailure(code, 0), {}};
    }
    return XlsxPackage(zip).Read(column_count);
}

}  // namespace vz::workbook
