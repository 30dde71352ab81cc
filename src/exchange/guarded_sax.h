#pragma once
// libxml2's SAX2 push parser, guarded for documents from outside: a DTD (internal or external
// subset), an entity declaration or a reference to any entity but the five predefined ones stops
// the parse as damaged, so nothing is ever expanded, and nothing is fetched from the network.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vz::workbook {

// The attributes of a start element as the parser hands them over: for each, its local name,
// prefix, namespace, and the start and end of its value.
class SaxAttributes {
public:
    SaxAttributes(const unsigned char** data, int count) : data_(data), count_(count) {}
    int size() const { return count_; }
    std::string_view name(int i) const { return View(data_[5 * i]); }
    bool has_namespace(int i) const { return data_[5 * i + 2] != nullptr; }
    std::string_view value(int i) const {
        const auto* begin = reinterpret_cast<const char*>(data_[5 * i + 3]);
        return {begin, static_cast<std::size_t>(reinterpret_cast<const char*>(data_[5 * i + 4]) - begin)};
    }
    // The value of the attribute without prefix named `name`; empty when there is none.
    std::string_view value(std::string_view wanted) const {
        for (int i = 0; i < count_; ++i)
            if (data_[5 * i + 1] == nullptr && name(i) == wanted) return value(i);
        return {};
    }

private:
    static std::string_view View(const unsigned char* text) {
        return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
    }

    const unsigned char** data_;
    int count_;
};

// What a parse reports: start and end tags by their local names, and character data in pieces.
class SaxHandler {
public:
    virtual void Start(std::string_view name, const SaxAttributes& attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;

protected:
    ~SaxHandler() = default;
};

// The chunks of a document, one per call: an empty view at the end, nullopt on a failed read.
using SaxChunks = std::function<std::optional<std::string_view>()>;

// Parses the chunks through the handler; true when the document was well formed and complete.
// `error` is the reason shared with the handler: the parse stops once it is set (after a start or
// end tag), and a refused document sets it to kDamaged when it is still empty.
bool ParseGuarded(SaxHandler& handler, std::string& error, const SaxChunks& next);

}  // namespace vz::workbook
