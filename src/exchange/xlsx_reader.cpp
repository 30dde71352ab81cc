// The .xlsx reader: libzip opens the package, and each XML part is inflated through a counting
// stream (zip_part_stream.h) into the guarded SAX parser (guarded_sax.h). Rows and columns must
// lie inside a worksheet. The worksheet, by far the largest part, is inflated on a second thread
// while the parser works on the previous chunk.

#include "exchange/xlsx_reader.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/blank_text.h"
#include "core/number_text.h"
#include "exchange/failure_reasons.h"
#include "exchange/guarded_sax.h"
#include "exchange/sheet_shape.h"
#include "exchange/spreadsheet_dates.h"
#include "exchange/xlsx_text_escapes.h"
#include "exchange/zip_part_stream.h"

namespace vz::workbook {

namespace {

// Caps on how far each part may inflate, passed to OpenZipPart through Parse; the worksheet and
// the shared strings get the large cap, the relationship, workbook and styles parts the 64 MiB
// one.
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kSheetMax = 1024 * kMiB;        // the most a worksheet may inflate to
constexpr std::uint64_t kSharedStringsMax = kSheetMax;  // our own exports keep every text there
constexpr std::uint64_t kOtherPartMax = 64 * kMiB;
// One past the last column a reference may name; "XFD" works out as ((24 × 26) + 6) × 26 + 4 =
// 16384, so anything beyond it is treated as damaged.
constexpr std::uint64_t kMaxColumn = 16'384;

// Relationship types are matched by their last segment, so whatever URI precedes "/worksheet" or
// "/styles" is accepted.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view TrimXmlSpace(std::string_view text) { return TrimBlanks(text, kXmlSpace); }

// Allows XML whitespace around the digits and one leading '+'; empty text, a minus sign, trailing
// characters or a value past 64 bits give nullopt.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    text = TrimXmlSpace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Any text that is not a whole int reads as 0, so a bad numFmtId falls back to built-in format 0.
int ParseInt(std::string_view text) {
    text = TrimXmlSpace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // the resolved part name
};

// Part names are resolved against the folder ("" or ending in "/") of the part that refers to them.
std::string ResolvePartName(const std::string& folder, std::string_view target) {
    // A leading '/' makes the target absolute from the package root; otherwise it is joined to the
    // folder. For example, folder "xl/worksheets/" and target "../media/a.png" give
    // "xl/media/a.png".
    const std::string t(target);
    const std::string path = !t.empty() && t.front() == '/' ? t.substr(1) : folder + t;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The bound is <= so the last segment after the final '/' is processed; empty and "." segments
    // are dropped, and a ".." with nothing left to pop is ignored, so a name never climbs above
    // the root.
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

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a name with no '/' gives
// "_rels/NAME.rels".
std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    return dir + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// "AB12" -> column 28 (from 1), row 12; 0 where a part is missing.
void ParseCellReference(std::string_view ref, std::uint64_t& column, std::uint64_t& row) {
    // Letters are read first, case-insensitively, then digits, each stopping at the first
    // character of another kind.
    column = 0;
    row = 0;
    std::size_t i = 0;
    for (; i < ref.size(); ++i) {
        const char c = ref[i];
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        if (upper < 'A' || upper > 'Z') break;
        // Both running values are clamped one past their limit, so a long reference cannot
        // overflow and still reads as out of range.
        column = std::min<std::uint64_t>(column * 26 + static_cast<std::uint64_t>(upper - 'A' + 1), kMaxColumn + 1);
    }
    for (; i < ref.size(); ++i) {
        const char c = ref[i];
        if (c < '0' || c > '9') break;
        row = std::min<std::uint64_t>(row * 10 + static_cast<std::uint64_t>(c - '0'), kXlsxMaxRows + 1);
    }
}

// Owns the opened zip and discards it on destruction, which closes it without writing anything
// back; copying is deleted so the discard happens once.
class XlsxPackage {
public:
    XlsxPackage(zip_t* zip, ExchangeProgress* progress) : zip_(zip), progress_(progress) {}
    ~XlsxPackage() {
        if (zip_) zip_discard(zip_);
    }
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // The order matters: the package relationships name the workbook part, the workbook's
    // relationships name the sheet, shared strings and styles, and those two are read before the
    // sheet because its cells refer to them by index.
    SheetCells Read(int column_count) {
        cells_.columns.resize(static_cast<std::size_t>(column_count));
        column_count_ = static_cast<std::uint64_t>(column_count);
        // Used when the package relationships name no office document.
        std::string workbook = "xl/workbook.xml";
        for (const Relationship& r : ReadRelationships("_rels/.rels"))
            if (EndsWith(r.type, "/officeDocument")) workbook = r.target;
        if (!ok()) return Fail();
        const std::vector<Relationship> rels = ReadRelationships(RelationshipsPartOf(workbook));
        const std::string sheet = FirstWorksheet(workbook, rels);
        if (!ok()) return Fail();
        if (sheet.empty()) {
            error_ = kNoWorksheet;
            return Fail();
        }
        for (const Relationship& r : rels) {
            if (EndsWith(r.type, "/sharedStrings")) ReadSharedStrings(r.target);
            if (EndsWith(r.type, "/styles")) ReadStyles(r.target);
        }
        if (ok()) ReadSheet(sheet);
        // Moves the cells out, so Read is meant to be called once per package.
        return ok() ? std::move(cells_) : Fail();
    }

private:
    bool ok() const { return error_.empty(); }
    // Returns only the error; any cells already placed in cells_ are dropped.
    SheetCells Fail() {
        SheetCells failed;
        failed.error = error_;
        return failed;
    }

    // Streams a part through `handler`; false when the package has no such part. The large parts,
    // the worksheet and the shared strings (`read_ahead`), are inflated on a second thread.
    template <typename Handler>
    bool Parse(const std::string& name, std::uint64_t max, Handler& handler, bool read_ahead = false) {
        // A null stream means the part is absent or could not be opened; OpenZipPart is handed
        // error_ so it can set a reason.
        std::unique_ptr<ZipPartStream> part = OpenZipPart(zip_, name, max, error_);
        if (!part) return false;
        bool well_formed = false;
        // Between chunks: the user's cancel, and the bytes of the worksheet done.
        std::uint64_t done = 0;
        // Runs between chunks. A cancel sets kCancelled and hands the parser no chunk, and for
        // read-ahead parts each chunk's size is added to the progress.
        const auto pass = [&](std::optional<std::string_view> chunk) -> std::optional<std::string_view> {
            if (IsCancelled(progress_)) {
                error_ = kCancelled;
                return std::nullopt;
            }
            if (read_ahead && progress_ && chunk) progress_->SetDone(done += chunk->size());
            return chunk;
        };
        if (read_ahead) {
            // Each read-ahead part starts its own progress stage, sized by the part's stated
            // inflated size.
            if (progress_) progress_->StartStage(part->stated_size());
            ReadAhead ahead(*part);
            well_formed = ParseGuarded(handler, error_, [&] { return pass(ahead.Next()); });
        } else {
            std::vector<char> buffer(kPartChunk);
            well_formed = ParseGuarded(handler, error_, [&]() -> std::optional<std::string_view> {
                const std::int64_t n = part->Read(buffer.data(), buffer.size());
                if (n < 0) return std::nullopt;
                return pass(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            });
        }
        // A reason already set, by a cancel or by a handler, is kept; only an unexplained parse
        // failure takes the stream's reason.
        if (ok() && !well_formed) error_ = part->FailureReason();
        // True even after a failure, since the part existed; callers check ok().
        return true;
    }

    // A handler for parts whose start elements alone matter.
    template <typename OnStart>
    struct StartOnly {
        OnStart on_start;
        void Start(std::string_view name, const SaxAttributes& a) { on_start(name, a); }
        void End(std::string_view) {}
        void Text(std::string_view) {}
    };
    template <typename OnStart>
    bool ParseStarts(const std::string& name, OnStart on_start) {
        StartOnly<OnStart> handler{std::move(on_start)};
        return Parse(name, kOtherPartMax, handler);
    }

    std::vector<Relationship> ReadRelationships(const std::string& part) {
        std::vector<Relationship> rels;
        // The folder is what precedes "_rels/": "xl/_rels/workbook.xml.rels" gives "xl/", and
        // "_rels/.rels" gives "".
        const std::string folder = part.substr(0, part.find("_rels/"));
        ParseStarts(part, [&](std::string_view name, const SaxAttributes& a) {
            if (name != "Relationship") return;
            // External targets are not parts of the package, so they are left out.
            if (a.value("TargetMode") == "External") return;
            rels.push_back(
                {std::string(a.value("Id")), std::string(a.value("Type")), ResolvePartName(folder, a.value("Target"))});
        });
        return rels;
    }

    std::string FirstWorksheet(const std::string& workbook, const std::vector<Relationship>& rels) {
        std::string first;
        const bool found = ParseStarts(workbook, [&](std::string_view name, const SaxAttributes& a) {
            if (name == "workbookPr") {
                const std::string_view v = a.value("date1904");
                date1904_ = v == "1" || v == "true";
            } else if (name == "sheet" && first.empty()) {
                // The first sheet in the workbook's order that is a worksheet (not a chart sheet).
                for (int i = 0; i < a.size(); ++i) {
                    // Only a namespaced "id" attribute (the relationship id) is matched against
                    // the workbook's relationships.
                    if (a.name(i) != "id" || !a.has_namespace(i)) continue;
                    for (const Relationship& r : rels)
                        if (r.id == a.value(i) && EndsWith(r.type, "/worksheet")) first = r.target;
                }
            }
        });
        // An absent workbook part is reported as damaged unless a more specific reason is already
        // set.
        if (!found && ok()) error_ = kDamaged;
        return first;
    }

    // Each <si> is one string: the text of its <t> runs, phonetic runs left out.
    struct SharedStrings {
        explicit SharedStrings(XlsxPackage& p) : package(p) {}
        XlsxPackage& package;
        std::string item;
        int phonetic_depth = 0;
        int text_depth = 0;
        bool in_item = false;
        void Start(std::string_view name, const SaxAttributes&) {
            // text_depth counts nesting from the <t> that opened collection, so elements inside it
            // keep collection on until that <t> closes.
            if (text_depth > 0) ++text_depth;
            if (name == "si") {
                in_item = true;
                item.clear();
            } else if (name == "rPh") {
                ++phonetic_depth;
            } else if (name == "t" && in_item && phonetic_depth == 0 && text_depth == 0) {
                text_depth = 1;
            }
        }
        void End(std::string_view name) {
            if (text_depth > 0) --text_depth;
            if (name == "rPh") --phonetic_depth;
            if (name == "si") {
                in_item = false;
                package.strings_ += DecodeTextEscapes(std::move(item));
                package.string_ends_.push_back(package.strings_.size());
                item.clear();
            }
        }
        void Text(std::string_view text) {
            if (text_depth > 0) item.append(text);
        }
    };

    void ReadSharedStrings(const std::string& part) {
        SharedStrings handler(*this);
        Parse(part, kSharedStringsMax, handler, true);
    }

    struct Styles {
        explicit Styles(XlsxPackage& p) : package(p) {}
        XlsxPackage& package;
        std::vector<std::pair<int, DateKind>> custom;
        bool in_cell_xfs = false;
        void Start(std::string_view name, const SaxAttributes& a) {
            if (name == "numFmt") {
                // Custom formats are gathered as they appear and looked up by each later cellXfs
                // entry.
                custom.emplace_back(ParseInt(a.value("numFmtId")), DateKindOfFormatCode(a.value("formatCode")));
            } else if (name == "cellXfs") {
                in_cell_xfs = true;
            } else if (name == "xf" && in_cell_xfs) {
                const int id = ParseInt(a.value("numFmtId"));
                DateKind kind = DateKindOfBuiltInFormat(id);
                for (const auto& [custom_id, custom_kind] : custom)
                    if (custom_id == id) kind = custom_kind;
                package.xf_dates_.push_back(kind);
            }
        }
        void End(std::string_view name) {
            if (name == "cellXfs") in_cell_xfs = false;
        }
        void Text(std::string_view) {}
    };

    void ReadStyles(const std::string& part) {
        Styles handler(*this);
        Parse(part, kOtherPartMax, handler);
    }

    // The text of a number cell: a date where its style shows one, else the plain number.
    std::string NumberText(std::string_view v, std::uint64_t style) const {
        // A style index past the table counts as no date.
        const DateKind kind = style < xf_dates_.size() ? xf_dates_[style] : DateKind::kNone;
        if (kind == DateKind::kNone && IsPlainTextForm(v)) return std::string(v);  // most cells: no parsing
        double value = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc() || end != v.data() + v.size())
            return std::string(v);  // not a number after all: as written
        if (kind != DateKind::kNone) return DateSerialText(value, kind, date1904_);
        return PlainText(value);
    }

    // An ISO 8601 date cell as "2024-01-05" or "2024-01-05 13:30:00".
    static std::string IsoDateText(std::string_view v) {
        // For example, "2024-01-05T13:30:00.000" keeps 19 characters and becomes "2024-01-05
        // 13:30:00", and "2024-01-05T00:00:00" becomes "2024-01-05".
        std::string s(v.substr(0, 19));
        if (s.size() > 10 && s[10] == 'T') s[10] = ' ';
        if (s.size() == 19 && s.compare(10, 9, " 00:00:00") == 0) s.resize(10);
        return s;
    }

    // The worksheet: the cells of the first columns, row by row.
    struct Sheet {
        explicit Sheet(XlsxPackage& p) : package(p) {}
        XlsxPackage& package;
        // The row and column last seen; rows and cells without an "r" attribute are placed one
        // after them.
        std::uint64_t row = 0;     // from 1
        std::uint64_t column = 0;  // from 1
        int skip_depth = 0;        // inside an element skipped whole
        // The cell being read: its place, type and style, and the text of its value element (or
        // of its inline string's runs).
        bool open = false;
        bool has_value = false;
        bool collecting = false;  // inside a <v>, or a <t> of an inline string
        std::string type;
        std::uint64_t style = 0;
        std::uint64_t cell_row = 0;
        std::uint64_t cell_column = 0;
        std::string text;

        void Start(std::string_view name, const SaxAttributes& a) {
            // skip_depth counts the nesting of the skipped element, so its own end tag brings it
            // back to 0.
            if (skip_depth > 0) {
                ++skip_depth;
                return;
            }
            if (name == "c") {
                // A cell beyond the columns read is skipped whole, but StartCell has already
                // advanced the column, so later cells without a reference are still placed
                // correctly.
                if (!StartCell(a)) skip_depth = 1;
            } else if (name == "row") {
                const std::string_view r = a.value("r");
                // A row without "r" follows the previous one; a zero, unparsable or too large
                // number marks the file damaged.
                const std::optional<std::uint64_t> n = r.empty() ? std::optional(row + 1) : ParseUnsigned(r);
                if (!n || *n == 0 || *n > kXlsxMaxRows)
                    package.error_ = kDamaged;
                else
                    row = *n;
                column = 0;
                if (package.progress_ && row % kRowsPerProgressStep == 0) package.progress_->SetRows(row);
            } else if (name == "dimension") {
                // "A1:B1000000": the rows the sheet uses, to make room for them at once.
                const std::string_view ref = a.value("ref");
                std::uint64_t last_column = 0, last_row = 0;
                // Takes the part after ':', or the whole ref for a single-cell range such as "A1".
                ParseCellReference(ref.substr(ref.find(':') == std::string_view::npos ? 0 : ref.find(':') + 1),
                                   last_column, last_row);
                ReserveRows(package.cells_, last_row);
            } else if (open && (name == "v" || name == "t")) {
                collecting = true;
                // Set even for an empty <v/>, so such a cell is still finished with empty text.
                has_value = true;
            } else if (open && name == "is") {
                has_value = true;
            } else if (name == "f" || name == "rPh") {
                // Skipping <f> keeps the formula text out of the value while the cached <v> that
                // follows is still read.
                skip_depth = 1;  // formulas (their cached value serves) and phonetic runs
            }
        }
        void End(std::string_view name) {
            if (skip_depth > 0) {
                --skip_depth;
                return;
            }
            // Any end tag stops collection, so text between value elements is not appended.
            collecting = false;
            if (open && name == "c") FinishCell();
        }
        void Text(std::string_view t) {
            if (collecting && skip_depth == 0) text.append(t);
        }

        // Reads the attributes of a <c>; false when the cell lies outside the columns read.
        bool StartCell(const SaxAttributes& a) {
            std::uint64_t ref_column = 0, ref_row = 0;
            // Type and style are reset for each cell; an unparsable "s" reads as style 0.
            type.clear();
            style = 0;
            for (int i = 0; i < a.size(); ++i) {
                const std::string_view name = a.name(i);
                if (name == "r")
                    ParseCellReference(a.value(i), ref_column, ref_row);
                else if (name == "t")
                    type = a.value(i);
                else if (name == "s")
                    style = ParseUnsigned(a.value(i)).value_or(0);
            }
            column = ref_column != 0 ? ref_column : column + 1;
            if (ref_row != 0) row = ref_row;
            // Row 0 means no <row> has been seen yet, so the cell goes on the first row.
            if (row == 0) row = 1;  // a cell outside any row element
            if (column > kMaxColumn || row > kXlsxMaxRows) {
                package.error_ = kDamaged;
                return false;
            }
            open = column <= package.column_count_;
            has_value = false;
            text.clear();
            cell_row = row;
            cell_column = column;
            return open;
        }

        void FinishCell() {
            open = false;
            // A cell with no value element, for example one that only carries a style, is not
            // placed.
            if (!has_value) return;
            std::string out;
            if (type.empty() || type == "n") {
                out = package.NumberText(TrimXmlSpace(text), style);
            } else if (type == "s") {
                const std::optional<std::uint64_t> index = ParseUnsigned(text);
                // The index must name a string already read; a sheet read without a shared strings
                // part therefore fails on any "s" cell.
                if (!index || *index >= package.string_ends_.size()) {
                    package.error_ = kDamaged;
                    return;
                }
                const std::size_t begin = *index == 0 ? 0 : package.string_ends_[*index - 1];
                out = package.strings_.substr(begin, package.string_ends_[*index] - begin);
            } else if (type == "b") {
                const std::string_view v = TrimXmlSpace(text);
                // Anything other than "1" or "true" reads as FALSE.
                out = v == "1" || v == "true" ? "TRUE" : "FALSE";
            } else if (type == "d") {
                out = IsoDateText(TrimXmlSpace(text));
            } else {
                out = DecodeTextEscapes(text);  // inline strings, formula texts, errors
            }
            // The parser's row and column count from 1, and PutCell takes them counted from 0.
            PutCell(package.cells_, cell_row - 1, cell_column - 1, out);
            if (!package.cells_.error.empty()) package.error_ = package.cells_.error;  // stops the parse
        }
    };

    void ReadSheet(const std::string& part) {
        Sheet handler(*this);
        // Parse returns false only when the sheet part is absent, which the workbook's own
        // relationships make a damaged file.
        if (!Parse(part, kSheetMax, handler, true) && ok()) error_ = kDamaged;
        // Reports the last row reached, so the count is right even when the row total is not a
        // multiple of the progress step.
        if (progress_) progress_->SetRows(handler.row);
    }

    zip_t* zip_;
    ExchangeProgress* progress_;
    std::string error_;
    SheetCells cells_;
    std::uint64_t column_count_ = 0;
    std::string strings_;                   // the shared strings one after another
    std::vector<std::size_t> string_ends_;  // where each ends in strings_
    // The date kind of each cellXfs entry, indexed by a cell's "s" value.
    std::vector<DateKind> xf_dates_;
    // Set from the workbook's date1904 flag and passed on to DateSerialText for date-styled
    // numbers.
    bool date1904_ = false;
};

std::string OpenFailure(int code, int system_error) {
    switch (code) {
        // Only opening and reading failures carry a system error; other libzip codes count as
        // damage.
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
            return SystemErrorText(system_error);
        case ZIP_ER_MEMORY:
            return kOutOfMemory;
        default:
            return kDamaged;
    }
}

}  // namespace

SheetCells ReadXlsxFile(const std::string& path, int column_count, ExchangeProgress* progress) {
    int code = 0;
    // Cleared first so that an errno left over from earlier calls is not reported as the reason.
    errno = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) return {OpenFailure(code, errno), {}};
    return XlsxPackage(zip, progress).Read(column_count);
}

SheetCells ReadXlsxMemory(std::string_view bytes, int column_count) {
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 tells libzip not to free the buffer, so bytes must stay valid until Read
    // returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!zip) {
        // The source is freed here only when opening failed; otherwise the zip has taken it over.
        if (source) zip_source_free(source);
        return {OpenFailure(code, 0), {}};
    }
    // No progress is passed, so a read from memory cannot be cancelled and reports no progress.
    return XlsxPackage(zip, nullptr).Read(column_count);
}

}  // namespace vz::workbook
