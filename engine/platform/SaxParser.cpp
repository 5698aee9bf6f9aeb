// Runs expat over the whole document into an event list, then replays it, so a failed parse
// reports nothing partial.
#include "engine/platform/SaxParser.h"

#include <expat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Event {
    enum Kind { Start, End, Text } kind;
    std::string name;                // element name, or the text
    std::vector<std::string> attrs;  // alternating names and values
};

struct Collector {
    XML_Parser parser = nullptr;
    std::vector<Event> events;
    std::string pendingText;
    int depth = 0;
    bool tooDeep = false;

    // Ends a run of character data: reported once, unless it is whitespace only.
    void flushText() {
        if (pendingText.find_first_not_of(" \t\r\n") != std::string::npos)
            events.push_back({Event::Text, pendingText, {}});
        pendingText.clear();
    }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    auto* c = static_cast<Collector*>(user);
    if (++c->depth > SAXParser::kMaxDepth) {
        // Readers of the events build trees recursively; a document this deep is refused whole.
        c->tooDeep = true;
        XML_StopParser(c->parser, XML_FALSE);
        return;
    }
    c->flushText();
    Event e{Event::Start, name, {}};
    for (int i = 0; atts && atts[i]; i += 2) {
        e.attrs.emplace_back(atts[i]);
        e.attrs.emplace_back(atts[i + 1] ? atts[i + 1] : "");
    }
    c->events.push_back(std::move(e));
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* c = static_cast<Collector*>(user);
    --c->depth;
    c->flushText();
    c->events.push_back({Event::End, name, {}});
}

void XMLCALL onText(void* user, const XML_Char* s, int len) {
    static_cast<Collector*>(user)->pendingText.append(s, static_cast<size_t>(len));
}

}  // namespace

bool SAXParser::parse(const char* bytes, size_t len) {
    if (!bytes || len == 0) return false;
    XML_Parser p = XML_ParserCreate("UTF-8");
    if (!p) return false;
    Collector c;
    c.parser = p;
    XML_SetUserData(p, &c);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    bool ok = true;
    // expat takes an int length; feed large documents in pieces.
    const size_t chunk = 1 << 30;
    size_t off = 0;
    while (ok && off < len) {
        size_t n = std::min(chunk, len - off);
        off += n;
        ok = XML_Parse(p, bytes + off - n, static_cast<int>(n), off == len) == XML_STATUS_OK;
    }
    if (!ok && c.tooDeep) {
        log("xml parse error at line %lu: elements nest deeper than %d",
            static_cast<unsigned long>(XML_GetCurrentLineNumber(p)), kMaxDepth);
    } else if (!ok) {
        log("xml parse error at line %lu: %s", static_cast<unsigned long>(XML_GetCurrentLineNumber(p)),
            XML_ErrorString(XML_GetErrorCode(p)));
    }
    XML_ParserFree(p);
    if (!ok || !delegator_) return ok;

    std::vector<const char*> atts;
    for (const Event& e : c.events) {
        switch (e.kind) {
            case Event::Start:
                atts.clear();
                for (const std::string& a : e.attrs) atts.push_back(a.c_str());
                atts.push_back(nullptr);
                delegator_->startElement(this, e.name.c_str(), atts.data());
                break;
            case Event::End:
                delegator_->endElement(this, e.name.c_str());
                break;
            case Event::Text:
                delegator_->textHandler(this, e.name.c_str(), static_cast<int>(e.name.size()));
                break;
        }
    }
    return true;
}

}  // namespace engine
