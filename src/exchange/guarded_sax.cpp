#include "exchange/guarded_sax.h"

#include <libxml/parser.h>

#include <type_traits>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

namespace {

static_assert(std::is_same_v<xmlChar, unsigned char>);

std::string_view View(const xmlChar* text) { return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view(); }

class SaxRun {
public:
    SaxRun(SaxHandler& handler, std::string& error) : handler_(handler), error_(error) {}

    bool Run(const SaxChunks& next) {
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &SaxRun::Start;
        sax.endElementNs = &SaxRun::End;
        sax.characters = &SaxRun::Text;
        sax.cdataBlock = &SaxRun::Text;
        sax.ignorableWhitespace = &SaxRun::Text;
        sax.internalSubset = &SaxRun::Subset;
        sax.externalSubset = &SaxRun::Subset;
        sax.entityDecl = &SaxRun::EntityDecl;
        sax.getEntity = &SaxRun::GetEntity;
        sax.reference = &SaxRun::Reference;
        sax.serror = &SaxRun::Quiet;
        std::optional<std::string_view> chunk = next();
        if (!chunk) return false;
        ctxt_ = xmlCreatePushParserCtxt(&sax, this, chunk->data(), static_cast<int>(chunk->size()), nullptr);
        if (!ctxt_) return false;
        xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        bool end = chunk->empty();
        bool parsed = !end || xmlParseChunk(ctxt_, nullptr, 0, 1) == 0;
        while (!end && parsed && !refused_ && error_.empty()) {
            chunk = next();
            if (!chunk) {
                parsed = false;
                break;
            }
            end = chunk->empty();
            parsed = xmlParseChunk(ctxt_, chunk->data(), static_cast<int>(chunk->size()), end ? 1 : 0) == 0;
        }
        const bool well_formed = end && parsed && ctxt_->wellFormed != 0 && !refused_;
        xmlFreeParserCtxt(ctxt_);
        ctxt_ = nullptr;
        if (refused_ && error_.empty()) error_ = kDamaged;
        return well_formed;
    }

private:
    static SaxRun& Of(void* ctx) { return *static_cast<SaxRun*>(ctx); }
    void StopOnError() {
        if (!error_.empty()) xmlStopParser(ctxt_);
    }
    static void Start(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**, int count, int,
                      const xmlChar** attributes) {
        SaxRun& run = Of(ctx);
        run.handler_.Start(View(name), SaxAttributes(attributes, count));
        run.StopOnError();
    }
    static void End(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
        SaxRun& run = Of(ctx);
        run.handler_.End(View(name));
        run.StopOnError();
    }
    static void Text(void* ctx, const xmlChar* text, int size) {
        Of(ctx).handler_.Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    }
    static void Refuse(void* ctx) {
        SaxRun& run = Of(ctx);
        run.refused_ = true;
        xmlStopParser(run.ctxt_);
    }
    static void Subset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { Refuse(ctx); }
    static void EntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { Refuse(ctx); }
    static xmlEntityPtr GetEntity(void* ctx, const xmlChar*) {
        Refuse(ctx);
        return nullptr;
    }
    static void Reference(void* ctx, const xmlChar*) { Refuse(ctx); }
    static void Quiet(void*, xmlErrorPtr) {}

    SaxHandler& handler_;
    std::string& error_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    bool refused_ = false;
};

}  // namespace

bool ParseGuarded(SaxHandler& handler, std::string& error, const SaxChunks& next) { return SaxRun(handler, error).Run(next); }

}  // namespace vz::workbook
