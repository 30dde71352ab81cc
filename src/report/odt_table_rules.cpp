/*
 * Rewrites a content.xml string with a small tag scanner instead of an XML parser. NextTag walks
 * element tags, AttributesOf reads quoted attributes, and every change is recorded as an Edit on
 * offsets of the unchanged text, then applied in one pass by Applied. WithThreeLineRules makes one
 * pass over the tags and keeps a stack of tables whose rows it collects. When a table closes, each
 * cell's style name is replaced by that name plus a role suffix, or such a name is added. Each
 * distinct pair of cell style and role then gets one new automatic style: a copy of the cell's
 * style with its borders replaced (RuledStyle), or a style holding only the rules. These styles go
 * before </office:automatic-styles>, or into a new automatic-styles element. Because all offsets
 * refer to the original text, the edits are assumed not to overlap.
 */
#include "report/odt_table_rules.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vz {

namespace {

// Where a cell sits in its table, which decides its rules.
enum class CellRole { kHead, kBody, kLast, kOnly };

// The suffix and the fo:border values of one role; left and right are always "none".
struct RoleRules {
    const char* suffix;  // added to the cell's style name
    const char* top;
    const char* bottom;
};

// Head row: thick rule above, thin rule below.
constexpr RoleRules kHeadRules{"_Head", "1.5pt solid #000000", "0.75pt solid #000000"};
constexpr RoleRules kBodyRules{"_Body", "none", "none"};
// Last row: only the thick closing rule below.
constexpr RoleRules kLastRules{"_Last", "none", "1.5pt solid #000000"};
// A single-row table: both rules thick.
constexpr RoleRules kOnlyRules{"_Only", "1.5pt solid #000000", "1.5pt solid #000000"};

const RoleRules& RulesOf(CellRole role) {
    switch (role) {
        case CellRole::kHead:
            return kHeadRules;
        case CellRole::kLast:
            return kLastRules;
        case CellRole::kOnly:
            return kOnlyRules;
        case CellRole::kBody:
            break;
    }
    // kBody breaks out of the switch, so the body rules are also what the function returns after
    // it.
    return kBodyRules;
}

// The name a cell with no style of its own takes (its style then holds only the rules).
constexpr std::string_view kUnstyled = "Rules";

// One tag of the text: `begin` at its '<', `end` just past its '>'.
struct Tag {
    // `begin` is the offset of '<' and `end` the offset just past '>', both in the text that was
    // scanned.
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view name;
    bool closing = false;
    bool empty = false;  // <x/>
};

// Whitespace, '/' and '>' end a name. AttributesOf also stops an attribute name at '=' besides
// these.
bool IsNameEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

// The next element tag at or after `from` (comments, processing instructions and declarations are
// passed over), nullopt when there is none or the text ends inside a tag.
std::optional<Tag> NextTag(std::string_view text, std::size_t from) {
    // Each failed candidate resumes the search at the next '<'.
    for (std::size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (text.substr(at, 4) == "<!--") {
            const std::size_t stop = text.find("-->", at);
            if (stop == std::string_view::npos) return std::nullopt;
            // Jumps to the "-->" so the search resumes past the comment's opening. A comment with
            // no end makes the rest of the text unreadable, so the result is nullopt.
            at = stop;
            continue;
        }
        // "<?" and "<!" constructs are passed over only as far as the next '<'.
        if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!')) continue;
        Tag tag;
        tag.begin = at;
        std::size_t i = at + 1;
        tag.closing = i < text.size() && text[i] == '/';
        if (tag.closing) ++i;
        const std::size_t name_begin = i;
        while (i < text.size() && !IsNameEnd(text[i])) ++i;
        tag.name = text.substr(name_begin, i - name_begin);
        // Example: in `<a x="1>2"/>` the first '>' lies inside quotes. The tag ends at the last
        // '>' and is empty.
        char quote = 0;  // a '>' inside an attribute's value does not end the tag
        for (; i < text.size(); ++i) {
            if (quote) {
                if (text[i] == quote) quote = 0;
            } else if (text[i] == '"' || text[i] == '\'') {
                quote = text[i];
            } else if (text[i] == '>') {
                break;
            }
        }
        // The text ended inside a tag, so no tag is reported.
        if (i >= text.size()) return std::nullopt;
        tag.end = i + 1;
        // The '/' just before '>' marks a self-closing tag.
        tag.empty = text[i - 1] == '/';
        return tag;
    }
    return std::nullopt;
}

// An attribute's value in a start tag: where it starts and how long it is.
struct AttributeValue {
    std::size_t begin = 0;
    std::size_t size = 0;
};

// The attribute `name` of `tag` in `text`, with its whole span (the blank before it included).
struct Attribute {
    std::size_t begin = 0;  // the blank before the name
    std::size_t end = 0;    // past the closing quote
    AttributeValue value;
};

// Reads only start tags: the scan begins right after '<' and the name. It stops at the first thing
// that is not blanks, a name, '=' and a quoted value, which is normally the '/' or '>' at the end.
std::vector<std::pair<std::string_view, Attribute>> AttributesOf(std::string_view text, const Tag& tag) {
    std::vector<std::pair<std::string_view, Attribute>> attributes;
    std::size_t i = tag.begin + 1 + tag.name.size();
    while (i < tag.end) {
        const std::size_t blank = i;
        while (i < tag.end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        const std::size_t name_begin = i;
        while (i < tag.end && text[i] != '=' && !IsNameEnd(text[i])) ++i;
        if (i == name_begin || i >= tag.end || text[i] != '=') break;
        const std::string_view name = text.substr(name_begin, i - name_begin);
        ++i;
        if (i >= tag.end || (text[i] != '"' && text[i] != '\'')) break;
        const char quote = text[i];
        const std::size_t value_begin = i + 1;
        const std::size_t value_end = text.find(quote, value_begin);
        // A closing quote beyond the tag means the value is not whole, so reading stops.
        if (value_end == std::string_view::npos || value_end >= tag.end) break;
        // `begin` is the offset of the blanks before the name. Erasing [begin, end) therefore
        // removes ` fo:border="none"` together with its leading space.
        attributes.push_back({name, {blank, value_end + 1, {value_begin, value_end - value_begin}}});
        i = value_end + 1;
    }
    return attributes;
}

// The first attribute with that exact name, including its namespace prefix; nullopt when there is
// none.
std::optional<Attribute> FindAttribute(std::string_view text, const Tag& tag, std::string_view name) {
    for (const auto& [attribute_name, attribute] : AttributesOf(text, tag))
        if (attribute_name == name) return attribute;
    return std::nullopt;
}

std::string_view ValueOf(std::string_view text, const Attribute& attribute) {
    return text.substr(attribute.value.begin, attribute.value.size);
}

// A replacement of text[begin, end) by `with`; the edits are applied front to back.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string with;
};

// A stable sort by `begin` keeps insertions at the same offset in the order they were pushed.
// Example: "abcdef" with edits {1,3,"X"} and {4,4,"Y"} gives "aXdYef".
std::string Applied(std::string_view text, std::vector<Edit> edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    // The 16 bytes per edit are only a hint for the reserve; the string grows as needed.
    out.reserve(text.size() + edits.size() * 16);
    std::size_t at = 0;
    for (const Edit& edit : edits) {
        out.append(text.substr(at, edit.begin - at));
        out += edit.with;
        at = edit.end;
    }
    out.append(text.substr(at));
    return out;
}

// A cell start tag and the style it names (empty when it names none).
struct CellTag {
    Tag tag;
    std::string style;
};

using Row = std::vector<CellTag>;

// All of these are dropped from a copied style, so that only the rules' borders remain, and
// diagonals go too.
bool IsBorderAttribute(std::string_view name) {
    return name.starts_with("fo:border") || name.starts_with("style:border-line-width") ||
           name == "style:diagonal-bl-tr" || name == "style:diagonal-tl-br";
}

// Begins with a blank so it can be put straight before a tag's closing '/>' or '>'.
std::string RulesAttributes(const RoleRules& rules) {
    return std::string(" fo:border-top=\"") + rules.top + "\" fo:border-bottom=\"" + rules.bottom +
           "\" fo:border-left=\"none\" fo:border-right=\"none\"";
}

// The cell style `element` (a whole <style:style> element of the text) under the name `name`, its
// borders replaced by the rules.
std::string RuledStyle(std::string_view element, const std::string& name, const RoleRules& rules) {
    // The element must begin with its <style:style> tag; otherwise the result is an empty string.
    const std::optional<Tag> start = NextTag(element, 0);
    if (!start) return {};
    std::vector<Edit> edits;
    if (const std::optional<Attribute> own = FindAttribute(element, *start, "style:name"))
        edits.push_back({own->value.begin, own->value.begin + own->value.size, name});
    bool has_properties = false;
    // The loop starts at the style:style tag itself, which is skipped by name. Only the first
    // table-cell-properties tag is edited.
    for (std::optional<Tag> tag = start; tag; tag = NextTag(element, tag->end)) {
        if (tag->closing || tag->name != "style:table-cell-properties") continue;
        has_properties = true;
        for (const auto& [attribute_name, attribute] : AttributesOf(element, *tag))
            if (IsBorderAttribute(attribute_name)) edits.push_back({attribute.begin, attribute.end, {}});
        // For `<x a="1"/>`, end - 2 is the '/', so the rules go in before "/>". For `<x>`, end - 1
        // is the '>'.
        const std::size_t close = tag->end - (tag->empty ? 2 : 1);
        edits.push_back({close, close, RulesAttributes(rules)});
        break;
    }
    // A style with no cell properties gets a new properties element. A self-closed style has its
    // "/>" turned into ">" followed by the properties and "</style:style>", so that it can hold
    // them.
    if (!has_properties) {
        const std::string properties = "<style:table-cell-properties" + RulesAttributes(rules) + "/>";
        if (start->empty) {
            edits.push_back({start->end - 2, start->end, ">" + properties + "</style:style>"});
        } else {
            edits.push_back({start->end, start->end, properties});
        }
    }
    return Applied(element, std::move(edits));
}

// The whole <style:style> element of the table-cell style `name` in text[from, to), empty when
// there is none.
std::string_view CellStyleElement(std::string_view text, std::size_t from, std::size_t to, std::string_view name) {
    // Only tags that end by `to` are considered.
    for (std::optional<Tag> tag = NextTag(text, from); tag && tag->end <= to; tag = NextTag(text, tag->end)) {
        if (tag->closing || tag->name != "style:style") continue;
        const std::optional<Attribute> own = FindAttribute(text, *tag, "style:name");
        if (!own || ValueOf(text, *own) != name) continue;
        const std::optional<Attribute> family = FindAttribute(text, *tag, "style:family");
        // A style with no family attribute is still taken.
        if (family && ValueOf(text, *family) != "table-cell") continue;
        if (tag->empty) return text.substr(tag->begin, tag->end - tag->begin);
        const std::size_t stop = text.find("</style:style>", tag->end);
        // A style whose end tag is missing or lies past `to` counts as not found.
        if (stop == std::string_view::npos || stop >= to) return {};
        return text.substr(tag->begin, stop + std::string_view("</style:style>").size() - tag->begin);
    }
    return {};
}

}  // namespace

// A tag that opens office:body fixes `body`, so automatic-styles tags after it are ignored.
std::string WithThreeLineRules(std::string_view content) {
    std::vector<Edit> edits;
    // A set, so cells that share a style and a role produce one new style. Its ordering also fixes
    // the order in which the styles are written.
    std::set<std::pair<std::string, CellRole>> wanted;  // (the cell's own style, its role)
    std::size_t styles_begin = std::string_view::npos;  // just past <office:automatic-styles>
    std::size_t styles_end = std::string_view::npos;    // at </office:automatic-styles>
    std::optional<Tag> empty_styles;                    // <office:automatic-styles/>
    std::optional<Tag> body;                            // <office:body>

    // The rows of the tables being read, innermost last.
    std::vector<std::vector<Row>> tables;
    for (std::optional<Tag> tag = NextTag(content, 0); tag; tag = NextTag(content, tag->end)) {
        const std::string_view name = tag->name;
        if (name == "office:automatic-styles" && !body) {
            if (tag->empty) {
                empty_styles = tag;
            } else if (tag->closing) {
                styles_end = tag->begin;
            } else {
                styles_begin = tag->end;
            }
        } else if (name == "office:body" && !tag->closing && !body) {
            body = tag;
        } else if (name == "table:table") {
            if (!tag->closing) {
                tables.emplace_back();
                // A self-closed <table:table/> falls through and is closed at once, with no rows.
                if (!tag->empty) continue;
            }
            if (tables.empty()) continue;
            const std::vector<Row> rows = std::move(tables.back());
            tables.pop_back();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const bool first = r == 0;
                const bool last = r + 1 == rows.size();
                // The role comes from the row's index. For 3 rows: row 0 is head, row 1 is body
                // and row 2 is last. One row alone is kOnly.
                const CellRole role = first && last ? CellRole::kOnly
                                      : first       ? CellRole::kHead
                                      : last        ? CellRole::kLast
                                                    : CellRole::kBody;
                for (const CellTag& cell : rows[r]) {
                    const std::string renamed =
                        (cell.style.empty() ? std::string(kUnstyled) : cell.style) + RulesOf(role).suffix;
                    wanted.insert({cell.style, role});
                    if (const std::optional<Attribute> own = FindAttribute(content, cell.tag, "table:style-name")) {
                        edits.push_back({own->value.begin, own->value.begin + own->value.size, renamed});
                    } else {
                        // Adds the attribute before "/>" or ">", the same way RuledStyle does.
                        const std::size_t close = cell.tag.end - (cell.tag.empty ? 2 : 1);
                        edits.push_back({close, close, " table:style-name=\"" + renamed + "\""});
                    }
                }
            }
        } else if (name == "table:table-row" && !tag->closing && !tables.empty()) {
            tables.back().emplace_back();
        } else if (name == "table:table-cell" && !tag->closing && !tables.empty() && !tables.back().empty()) {
            const std::optional<Attribute> own = FindAttribute(content, *tag, "table:style-name");
            tables.back().back().push_back({*tag, own ? std::string(ValueOf(content, *own)) : std::string()});
        }
    }
    // With no cells, the content comes back unchanged.
    if (wanted.empty()) return std::string(content);

    std::string styles;
    for (const auto& [own, role] : wanted) {
        const RoleRules& rules = RulesOf(role);
        const std::string name = (own.empty() ? std::string(kUnstyled) : own) + rules.suffix;
        std::string_view element;
        // A style is copied only when the cell named one and the automatic-styles element has both
        // a start and an end. Otherwise, or when the style is not found there, a style holding
        // only the rules is written.
        if (!own.empty() && styles_begin != std::string_view::npos && styles_end != std::string_view::npos)
            element = CellStyleElement(content, styles_begin, styles_end, own);
        if (element.empty()) {
            styles += "<style:style style:name=\"" + name +
                      "\" style:family=\"table-cell\"><style:table-cell-properties" + RulesAttributes(rules) +
                      "/></style:style>";
        } else {
            styles += RuledStyle(element, name, rules);
        }
    }
    // The cell edits all lie in the body, after styles_end, so this insertion does not overlap
    // them.
    if (styles_end != std::string_view::npos) {
        edits.push_back({styles_end, styles_end, std::move(styles)});
    } else if (empty_styles) {
        edits.push_back({empty_styles->begin, empty_styles->end,
                         "<office:automatic-styles>" + styles + "</office:automatic-styles>"});
    } else if (body) {
        edits.push_back(
            {body->begin, body->begin, "<office:automatic-styles>" + styles + "</office:automatic-styles>"});
    } else {
        // No styles element and no body means there is nowhere to put the styles, so the content
        // comes back unchanged.
        return std::string(content);  // not a document's content
    }
    return Applied(content, std::move(edits));
}

}  // namespace vz
