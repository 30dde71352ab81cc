#include "exchange/guarded_sax.h"

#include <libxml/parser.h>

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
    std::optional<std::string_view> chunk = next();
    if (!chunk) return false;
    xmlParserCtxtPtr ctxt =
        xmlCreatePushParserCtxt(&sax, this, chunk->data(), static_cast<int>(chunk->size()), nullptr);
    if (!ctxt) return false;
    parser_ = ctxt;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool end = chunk->empty();
    bool parsed = !end || xmlParseChunk(ctxt, nullptr, 0, 1) == 0;
    while (!end && parsed && !refused_ && error_.empty()) {
        chunk = next();
        if (!chunk) {
            parsed = false;
            break;
        }
        end = chunk->empty();
        parsed = xmlParseChunk(ctxt, chunk->data(), static_cast<int>(chunk->size()), end ? 1 : 0) == 0;
    }
    const bool well_formed = end && parsed && ctxt->wellFormed != 0 && !refused_;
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
