#include "exchange/biff_records.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "core/utf_text.h"
#include "exchange/little_endian.h"

namespace vz::workbook {

namespace {

constexpr std::size_t kMaxRecordBody = 8224;

// Whether a BIFF8 string (count, flags, characters, then its rich-text runs and extension)
// starting at `at` of the record body fits in it.
bool StringFits(std::string_view body, std::size_t at, bool count_is_byte) {
    const std::size_t header = count_is_byte ? 2 : 3;
    if (at + header > body.size()) return false;
    const std::size_t count = count_is_byte ? static_cast<unsigned char>(body[at]) : U16(body, at);
    const unsigned flags = static_cast<unsigned char>(body[at + header - 1]);
    std::size_t end = at + header;
    std::size_t extra = 0;
    if (flags & 0x08) {  // rich text: a count of formatting runs of 4 bytes each
        if (end + 2 > body.size()) return false;
        extra += 4 * static_cast<std::size_t>(U16(body, end));
        end += 2;
    }
    if (flags & 0x04) {  // phonetic extension of a stated size
        if (end + 4 > body.size()) return false;
        extra += U32(body, end);
        end += 4;
    }
    return end + count * ((flags & 0x01) ? 2 : 1) + extra <= body.size();
}

// Walks the shared strings of an SST record and its CONTINUE records: every string must end
// inside them. `records` are the bodies; the first is the SST record. Decodes each string to
// UTF-8 into `texts` (a surrogate pair may be split by a CONTINUE record; a lone surrogate
// becomes U+FFFD).
bool ReadSharedStrings(const std::vector<std::string_view>& records, std::uint32_t& unique,
                       std::vector<std::string>& texts) {
    if (records.front().size() < 8) return false;
    unique = U32(records.front(), 4);
    std::size_t r = 0, at = 8;
    // Takes `n` raw bytes, moving on through the CONTINUE records.
    const auto skip = [&](std::size_t n) {
        while (n > 0) {
            if (at == records[r].size()) {
                if (++r == records.size()) return false;
                at = 0;
            }
            const std::size_t take = std::min(n, records[r].size() - at);
            at += take;
            n -= take;
        }
        return true;
    };
    std::u16string units;
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (at == records[r].size()) {
            if (++r == records.size()) return false;
            at = 0;
        }
        if (at + 3 > records[r].size()) return false;
        std::size_t count = U16(records[r], at);
        unsigned flags = static_cast<unsigned char>(records[r][at + 2]);
        at += 3;
        std::size_t extra = 0;
        if (flags & 0x08) {
            if (at + 2 > records[r].size()) return false;
            extra += 4 * static_cast<std::size_t>(U16(records[r], at));
            at += 2;
        }
        if (flags & 0x04) {
            if (at + 4 > records[r].size()) return false;
            extra += U32(records[r], at);
            at += 4;
        }
        // The characters; a CONTINUE record in between starts with a new flags byte.
        units.clear();
        while (count > 0) {
            if (at == records[r].size()) {
                if (++r == records.size() || records[r].empty()) return false;
                flags = static_cast<unsigned char>(records[r][0]);
                at = 1;
            }
            const std::size_t width = (flags & 0x01) ? 2 : 1;
            const std::size_t take = std::min(count, (records[r].size() - at) / width);
            if (take == 0) return false;
            for (std::size_t k = 0; k < take; ++k)
                units.push_back(width == 2 ? U16(records[r], at + 2 * k)
                                           : static_cast<unsigned char>(records[r][at + k]));
            at += take * width;
            count -= take;
        }
        texts.push_back(Utf16ToUtf8(units));
        if (!skip(extra)) return false;
    }
    return true;
}

}  // namespace

bool BiffRecordAt(std::string_view stream, std::size_t at, BiffRecord& record) {
    if (at + 4 > stream.size()) return false;
    const std::size_t length = U16(stream, at + 2);
    if (at + 4 + length > stream.size()) return false;
    record.type = U16(stream, at);
    record.body = stream.substr(at + 4, length);
    return true;
}

bool BiffRecordsAreSound(std::string_view stream, std::vector<std::string>& shared) {
    std::uint16_t version = 0;
    std::vector<std::string_view> sst;
    std::uint32_t unique = 0;
    bool in_sst = false;
    const auto read_sst = [&] {
        in_sst = false;
        shared.clear();
        return ReadSharedStrings(sst, unique, shared);
    };
    std::size_t at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = U16(stream, at);
        const std::size_t length = U16(stream, at + 2);
        if (at + 4 + length > stream.size() || length > kMaxRecordBody) return false;
        const std::string_view body = stream.substr(at + 4, length);
        at += 4 + length;
        if (in_sst && type == 0x003C) {
            sst.push_back(body);
            continue;
        }
        if (in_sst && !read_sst()) return false;
        const bool biff8 = version == 0x0600;
        switch (type) {
            case 0x0809:
                if (body.size() < 4) return false;
                if (version == 0) version = U16(body, 0);
                break;
            case 0x0085:  // sheet name
                if (body.size() < 7 ||
                    (biff8 ? !StringFits(body, 6, true) : 7u + static_cast<unsigned char>(body[6]) > body.size()))
                    return false;
                break;
            case 0x041E:  // number format
                if (biff8 ? !StringFits(body, 2, false)
                          : (body.size() < 3 || 3u + static_cast<unsigned char>(body[2]) > body.size()))
                    return false;
                break;
            case 0x0204:  // text cell
            case 0x00D6:  // rich text cell
                if (biff8 ? !StringFits(body, 6, false) : (body.size() < 8 || 8u + U16(body, 6) > body.size()))
                    return false;
                break;
            case 0x00FC:
                sst.assign(1, body);
                in_sst = true;
                break;
            case 0x00FD:  // text cell from the shared strings
                if (body.size() < 10 || U32(body, 6) >= unique) return false;
                break;
            case 0x00BD:  // several RK numbers
                if (body.size() < 6 || (body.size() - 6) % 6 != 0) return false;
                break;
            default:
                break;
        }
    }
    if (in_sst && !read_sst()) return false;
    return at == stream.size() || stream.find_first_not_of('\0', at) == std::string_view::npos;
}

namespace {

// `count` characters after the flags byte at `flags_at` (BIFF8's strings): UTF-16 when the flags'
// lowest bit is set, else one byte each for the first 256 code points; as many as the body holds.
std::string FlaggedCharactersText(std::string_view body, std::size_t flags_at, std::size_t count) {
    if (flags_at >= body.size()) return {};
    const bool wide = (body[flags_at] & 0x01) != 0;
    std::u16string units;
    for (std::size_t i = 0, at = flags_at + 1; i < count && at + (wide ? 1 : 0) < body.size(); ++i, at += wide ? 2 : 1)
        units.push_back(wide ? U16(body, at) : static_cast<unsigned char>(body[at]));
    return Utf16ToUtf8(units);
}

// The name iconv knows a Windows code page by.
std::string IconvCodePageName(std::uint16_t code_page) {
    switch (code_page) {
        case 367:
            return "ASCII";
        case 10000:
        case 32768:
            return "MACINTOSH";
        case 32769:
            return "CP1252";
        default:
            return "CP" + std::to_string(code_page);
    }
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

BiffCodePage::BiffCodePage(std::uint16_t code_page)
    : converter_(iconv_open("UTF-8", IconvCodePageName(code_page).c_str())) {
    if (converter_ == kNoConverter) converter_ = iconv_open("UTF-8", "CP1252");
}

BiffCodePage::~BiffCodePage() {
    if (converter_ != kNoConverter) iconv_close(converter_);
}

std::string BiffCodePage::Text(std::string_view bytes) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    if (converter_ == kNoConverter) {
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += kReplacement;
        return out;
    }
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    // Three bytes of UTF-8 for each byte read is the most any of these code pages needs.
    out.resize(bytes.size() * 3 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* to = out.data();
    std::size_t to_left = out.size();
    while (in_left > 0 && iconv(converter_, &in, &in_left, &to, &to_left) == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG || to_left < kReplacement.size()) {
            const std::size_t done = out.size() - to_left;
            out.resize(out.size() * 2);
            to = out.data() + done;
            to_left = out.size() - done;
            continue;
        }
        // A byte the code page does not map, or a character cut short at the end.
        std::memcpy(to, kReplacement.data(), kReplacement.size());
        to += kReplacement.size();
        to_left -= kReplacement.size();
        ++in;
        --in_left;
    }
    out.resize(out.size() - to_left);
    return out;
}

bool ReadBiffGlobals(std::string_view stream, BiffGlobals& globals) {
    globals = {};
    BiffRecord record;
    if (!BiffRecordAt(stream, 0, record) || record.type != 0x0809 || record.body.size() < 4) return false;
    globals.version = U16(record.body, 0);
    if (globals.version != kBiff5 && globals.version != kBiff8) return false;
    std::vector<std::string_view> formats;  // the bodies of the FORMAT records
    std::vector<std::uint16_t> xf_formats;  // the number format of each XF
    for (std::size_t at = 4 + record.body.size(); BiffRecordAt(stream, at, record); at += 4 + record.body.size()) {
        const std::string_view body = record.body;
        if (record.type == 0x000A) break;  // the end of the globals
        if (body.size() < 2) continue;
        switch (record.type) {
            case 0x0042:  // CODEPAGE
                globals.code_page = U16(body, 0);
                break;
            case 0x0022:  // DATEMODE
                globals.date1904 = U16(body, 0) == 1;
                break;
            case 0x0085:  // BOUNDSHEET: a worksheet when its type byte is 0
                if (body.size() >= 6 && body[5] == 0 && globals.first_sheet == 0) globals.first_sheet = U32(body, 0);
                break;
            case 0x041E:  // FORMAT
                formats.push_back(body);
                break;
            case 0x00E0:  // XF
                if (body.size() >= 4) xf_formats.push_back(U16(body, 2));
                break;
            default:
                break;
        }
    }
    // A number format the workbook defines replaces the built-in one of that number.
    BiffCodePage code_page(globals.code_page);
    std::unordered_map<std::uint16_t, DateKind> defined;
    for (const std::string_view body : formats) {
        std::string code;
        if (globals.version == kBiff8 && body.size() >= 5)
            code = FlaggedCharactersText(body, 4, U16(body, 2));
        else if (globals.version == kBiff5 && body.size() >= 3)
            code = code_page.Text(body.substr(3, static_cast<unsigned char>(body[2])));
        defined[U16(body, 0)] = DateKindOfFormatCode(code);
    }
    globals.xf_dates.reserve(xf_formats.size());
    for (const std::uint16_t id : xf_formats) {
        const auto found = defined.find(id);
        globals.xf_dates.push_back(found != defined.end() ? found->second : DateKindOfBuiltInFormat(id));
    }
    return true;
}

double BiffRkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

std::string BiffStringRecordText(std::string_view body, std::uint16_t version, BiffCodePage& code_page) {
    if (body.size() < 2) return {};
    if (version == kBiff5) return code_page.Text(body.substr(2, U16(body, 0)));
    return FlaggedCharactersText(body, 2, U16(body, 0));
}

std::string BiffErrorText(unsigned code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        default:
            return "#N/A";
    }
}

std::string BiffStreamForFreeXl(std::string_view stream) {
    constexpr std::uint16_t kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF, kFormat = 0x041E, kBoundSheet = 0x0085;
    // Where the old table (the SST and its CONTINUE records), the EXTSST and the FORMAT records lie.
    BiffRecord record;
    std::size_t sst_at = 0, sst_end = 0;
    std::vector<std::pair<std::size_t, std::size_t>> dropped;  // [begin, end) of the records left out
    for (std::size_t at = 0; BiffRecordAt(stream, at, record);) {
        std::size_t next = at + 4 + record.body.size();
        if (record.type == 0x000A) break;  // the end of the globals: the sheets follow
        if (record.type == kSst && sst_end == 0 && record.body.size() >= 8) {
            sst_at = at;
            while (BiffRecordAt(stream, next, record) && record.type == kContinue) next += 4 + record.body.size();
            sst_end = next;
            dropped.emplace_back(sst_at, sst_end);
        } else if (record.type == kExtSst || record.type == kFormat) {
            dropped.emplace_back(at, next);
        }
        at = next;
    }
    if (dropped.empty()) return std::string(stream);

    // The new table: the SST's two counts, then its strings, each one blank (count 1, flags 0 for
    // 8-bit characters, " ": four bytes; FreeXL refuses a workbook with an empty shared string), in
    // records that end between strings.
    std::string table;
    if (sst_end != 0) {
        BiffRecordAt(stream, sst_at, record);
        const std::uint32_t total = U32(record.body, 0), unique = U32(record.body, 4);
        std::size_t body_at = 0;  // where the body of the record being filled starts in `table`
        const auto open_record = [&](std::uint16_t type) {
            PutU16(table, type);
            PutU16(table, 0);
            body_at = table.size();
        };
        const auto close_record = [&] {
            const std::size_t length = table.size() - body_at;
            table[body_at - 2] = static_cast<char>(length & 0xFF);
            table[body_at - 1] = static_cast<char>(length >> 8);
        };
        open_record(kSst);
        PutU32(table, total);
        PutU32(table, unique);
        for (std::uint32_t i = 0; i < unique; ++i) {
            if (table.size() - body_at + 4 > kMaxRecordBody) {
                close_record();
                open_record(kContinue);
            }
            PutU16(table, 1);
            PutU8(table, 0);
            PutU8(table, ' ');
        }
        close_record();
    }

    std::string out;
    out.reserve(stream.size());
    std::size_t copied = 0;
    for (const auto& [begin, end] : dropped) {
        out.append(stream.substr(copied, begin - copied));
        if (sst_end != 0 && begin == sst_at) out += table;
        copied = end;
    }
    out.append(stream.substr(copied));
    // Every sheet starts after the globals, so each sheet offset moves by the same amount.
    const auto shift = static_cast<std::int64_t>(out.size()) - static_cast<std::int64_t>(stream.size());
    for (std::size_t at = 0; BiffRecordAt(out, at, record); at += 4 + record.body.size()) {
        if (record.type == 0x000A) break;
        if (record.type != kBoundSheet || record.body.size() < 4) continue;
        const auto moved = static_cast<std::uint32_t>(static_cast<std::int64_t>(U32(record.body, 0)) + shift);
        std::string offset;
        PutU32(offset, moved);
        out.replace(at + 4, 4, offset);
    }
    return out;
}

}  // namespace vz::workbook
