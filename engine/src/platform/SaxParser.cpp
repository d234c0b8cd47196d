/*
 * Runs expat over a file or a memory block and passes elements and text on to a delegator. The
 * file overload reads the bytes and calls the memory overload, which creates a fresh parser for
 * each call, so no parse state carries over. The C callbacks reach the delegator through a
 * ParseState on the stack. Malformed input, an unreadable file and a refused entity declaration
 * come back as false with a log line.
 */
#include "eng/SaxParser.h"

#include <expat.h>
#include <strings.h>

#include <algorithm>
#include <climits>

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {

// Lives on the stack of parse() and is expat's user pointer, so it must outlast each XML_Parse
// call made with that parser.
struct ParseState {
    XML_Parser parser = nullptr;
    SaxDelegator* delegator = nullptr;
    void* ctx = nullptr;
    bool refusedEntity = false;
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    auto* s = static_cast<ParseState*>(user);
    if (s->delegator) s->delegator->startElement(s->ctx, name, atts);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* s = static_cast<ParseState*>(user);
    if (s->delegator) s->delegator->endElement(s->ctx, name);
}

void XMLCALL onText(void* user, const XML_Char* text, int length) {
    auto* s = static_cast<ParseState*>(user);
    if (s->delegator) s->delegator->textHandler(s->ctx, text, length);
}

// Entity declarations are how entity-expansion bombs and external entities get in; none of
// our files need them, so any declaration ends the parse as malformed.
void XMLCALL onEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* s = static_cast<ParseState*>(user);
    s->refusedEntity = true;
    // XML_FALSE makes the stop final rather than resumable: XML_Parse returns an error, and the
    // flag set above picks the log message.
    XML_StopParser(s->parser, XML_FALSE);
}

bool knownEncoding(const char* encoding) {
    static const char* const kKnown[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    for (const char* known : kKnown)
        if (strcasecmp(known, encoding) == 0) return true;
    return false;
}

}  // namespace

// On an unknown name the earlier encoding_ stays in force; the comparison ignores case, so "utf-8"
// passes.
bool SaxParser::init(const char* encoding) {
    if (!encoding) {
        encoding_.clear();  // the document's own declaration decides
        return true;
    }
    if (!knownEncoding(encoding)) {
        log("SaxParser: unknown encoding %s", encoding);
        return false;
    }
    encoding_ = encoding;
    return true;
}

bool SaxParser::parse(const std::string& nameOrFullPath) {
    const auto bytes = FileUtils::instance().getFileData(nameOrFullPath);
    if (!bytes) {
        log("SaxParser: cannot read %s", nameOrFullPath.c_str());
        return false;
    }
    return parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

bool SaxParser::parse(const char* data, std::size_t length) {
    // A null pointer with length 0 gets past this check and is parsed as an empty document, which
    // expat rejects for having no root element.
    if (!data && length > 0) {
        log("SaxParser: no data");
        return false;
    }
    ParseState state;
    state.parser = XML_ParserCreate(encoding_.empty() ? nullptr : encoding_.c_str());
    if (!state.parser) {
        log("SaxParser: out of memory");
        return false;
    }
    state.delegator = delegator_;
    state.ctx = this;
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(state.parser, onText);
    XML_SetEntityDeclHandler(state.parser, onEntityDecl);
    XML_SetParamEntityParsing(state.parser, XML_PARAM_ENTITY_PARSING_NEVER);

    bool ok = true;
    std::size_t offset = 0;
    // XML_Parse takes an int length: feed very large inputs in pieces.
    do {
        // The bound keeps the cast to int below from overflowing.
        const std::size_t piece = std::min<std::size_t>(length - offset, INT_MAX / 2);
        // Expat must be told which piece is the last, or it cannot report a document that is cut
        // off. With length 0 the first piece is already the last, which is why the loop tests its
        // condition at the end.
        const bool last = offset + piece == length;
        if (XML_Parse(state.parser, data ? data + offset : "", static_cast<int>(piece),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        offset += piece;
    } while (offset < length);

    // The error code and line number belong to the parser, so they are read before it is freed.
    if (!ok) {
        if (state.refusedEntity)
            log("SaxParser: entity declarations are not accepted (line %lu)",
                static_cast<unsigned long>(XML_GetCurrentLineNumber(state.parser)));
        else
            log("SaxParser: %s at line %lu", XML_ErrorString(XML_GetErrorCode(state.parser)),
                static_cast<unsigned long>(XML_GetCurrentLineNumber(state.parser)));
    }
    XML_ParserFree(state.parser);
    return ok;
}

}  // namespace eng
