#pragma once
// libxml2's SAX2 push parser, guarded for documents from outside: a DTD (internal or external
// subset), an entity declaration or a reference to any entity but the five predefined ones stops
// the parse as damaged, so nothing is ever expanded, and nothing is fetched from the network.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vz::workbook {

// A string the parser hands over (its characters are unsigned char); empty for none.
inline std::string_view SaxString(const unsigned char* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The attributes of a start element as the parser hands them over: for each, its local name,
// prefix, namespace, and the start and end of its value.
class SaxAttributes {
public:
    SaxAttributes(const unsigned char** data, int count) : data_(data), count_(count) {}
    int size() const { return count_; }
    std::string_view name(int i) const { return SaxString(data_[5 * i]); }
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
    const unsigned char** data_;
    int count_;
};

// The chunks of a document, one per call: an empty view at the end, nullopt on a failed read.
using SaxChunks = std::function<std::optional<std::string_view>()>;

// One parse of a document: the parser and its refusals. Its reports go to the handler of the
// GuardedSax below, called directly from the parser's callbacks.
class GuardedSaxParse {
public:
    GuardedSaxParse(const GuardedSaxParse&) = delete;
    GuardedSaxParse& operator=(const GuardedSaxParse&) = delete;

    // Parses the chunks; true when the document was well formed and complete. `error` (shared
    // with the handler) stops the parse once it is set after a start or end tag; a refused
    // document sets it to kDamaged when it is still empty.
    bool Run(const SaxChunks& next);

protected:
    // The parser's callbacks for start tags, end tags and character data, in its own types; the
    // first argument is this object.
    using StartCallback = void (*)(void*, const unsigned char*, const unsigned char*, const unsigned char*, int,
                                   const unsigned char**, int, int, const unsigned char**);
    using EndCallback = void (*)(void*, const unsigned char*, const unsigned char*, const unsigned char*);
    using TextCallback = void (*)(void*, const unsigned char*, int);

    GuardedSaxParse(std::string& error, StartCallback start, EndCallback end, TextCallback text)
        : error_(error), start_(start), end_(end), text_(text) {}
    ~GuardedSaxParse() = default;

    void StopOnError() {
        if (!error_.empty()) Stop();
    }

private:
    void Stop();
    static void Refuse(void* ctx);

    std::string& error_;
    StartCallback start_;
    EndCallback end_;
    TextCallback text_;
    void* parser_ = nullptr;
    bool refused_ = false;
};

// A parse reporting to `Handler`: Start(name, attributes), End(name) and Text(bytes), names being
// local names and text coming in pieces.
template <typename Handler>
class GuardedSax final : public GuardedSaxParse {
public:
    GuardedSax(Handler& handler, std::string& error) : GuardedSaxParse(error, &Start, &End, &Text), handler_(handler) {}

private:
    static GuardedSax& Of(void* ctx) { return *static_cast<GuardedSax*>(static_cast<GuardedSaxParse*>(ctx)); }
    static void Start(void* ctx, const unsigned char* name, const unsigned char*, const unsigned char*, int,
                      const unsigned char**, int count, int, const unsigned char** attributes) {
        GuardedSax& run = Of(ctx);
        run.handler_.Start(SaxString(name), SaxAttributes(attributes, count));
        run.StopOnError();
    }
    static void End(void* ctx, const unsigned char* name, const unsigned char*, const unsigned char*) {
        GuardedSax& run = Of(ctx);
        run.handler_.End(SaxString(name));
        run.StopOnError();
    }
    static void Text(void* ctx, const unsigned char* text, int size) {
        Of(ctx).handler_.Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    }

    Handler& handler_;
};

// Parses the chunks through the handler; see GuardedSaxParse::Run.
template <typename Handler>
bool ParseGuarded(Handler& handler, std::string& error, const SaxChunks& next) {
    return GuardedSax<Handler>(handler, error).Run(next);
}

}  // namespace vz::workbook
