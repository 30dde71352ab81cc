#include "exchange/guarded_sax.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

static_assert(std::is_same_v<xmlChar, unsigned char>);

namespace {

void Quiet(void*, xmlErrorPtr) {}

}  // namespace

bool GuardedSaxParse::Run(const SaxChunks& next) {
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = start_;
    sax.endElementNs = end_;
    sax.characters = text_;
    sax.cdataBlock = text_;
    sax.ignorableWhitespace = text_;
    // A DTD, an entity declaration or a reference to an entity that is not predefined refuses the
    // document.
    const auto subset = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { Refuse(ctx); };
    sax.internalSubset = subset;
    sax.externalSubset = subset;
    sax.entityDecl = [](void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { Refuse(ctx); };
    sax.getEntity = [](void* ctx, const xmlChar*) -> xmlEntityPtr {
        Refuse(ctx);
        return nullptr;
    };
    sax.reference = [](void* ctx, const xmlChar*) { Refuse(ctx); };
    sax.serror = &Quiet;
    // libxml2 pulls the document through this feed, a piece of a chunk at a time (its pull parser
    // is a good tenth faster than its push parser on a worksheet of a million rows).
    struct Feed {
        const SaxChunks& next;
        std::string_view pending;
        bool ended = false;
        bool failed = false;
    } feed{next, {}};
    const auto read = [](void* context, char* buffer, int length) -> int {
        Feed& f = *static_cast<Feed*>(context);
        while (f.pending.empty() && !f.ended) {
            const std::optional<std::string_view> chunk = f.next();
            if (!chunk) {
                f.failed = true;
                return -1;
            }
            f.ended = chunk->empty();
            f.pending = *chunk;
        }
        const std::size_t n = std::min(f.pending.size(), static_cast<std::size_t>(length));
        std::memcpy(buffer, f.pending.data(), n);
        f.pending.remove_prefix(n);
        return static_cast<int>(n);
    };
    xmlParserCtxtPtr ctxt = xmlCreateIOParserCtxt(&sax, this, read, nullptr, &feed, XML_CHAR_ENCODING_NONE);
    if (!ctxt) return false;
    parser_ = ctxt;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool parsed = xmlParseDocument(ctxt) == 0;
    const bool well_formed = parsed && feed.ended && !feed.failed && ctxt->wellFormed != 0 && !refused_;
    xmlFreeParserCtxt(ctxt);
    parser_ = nullptr;
    if (refused_ && error_.empty()) error_ = kDamaged;
    return well_formed;
}

void GuardedSaxParse::Stop() { xmlStopParser(static_cast<xmlParserCtxtPtr>(parser_)); }

void GuardedSaxParse::Refuse(void* ctx) {
    GuardedSaxParse& run = *static_cast<GuardedSaxParse*>(ctx);
    run.refused_ = true;
    run.Stop();
}

}  // namespace vz::workbook
