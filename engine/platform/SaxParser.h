// Event-driven XML reading on expat: a document is checked whole, then its events reach a delegate.
#pragma once

#include <cstddef>

namespace engine {

// Receives the events of one document, in document order.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    // An element starts; atts holds name, value, name, value, ... ended by a null name.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    // An element ends.
    virtual void endElement(void* ctx, const char* name) = 0;
    // Character data between tags, NUL-terminated; len is its length in bytes.
    virtual void textHandler(void* ctx, const char* text, int len) = 0;
};

class SAXParser {
public:
    // The deepest nesting of elements a document may have; a deeper one is malformed. Far above any
    // layout, property list or script the game ships.
    static constexpr int kMaxDepth = 256;

    // Sets where events go (not owned).
    void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }
    // Parses a whole document. A malformed document, or one nested deeper than kMaxDepth, gives
    // false and no event at all; on success every event is delivered before returning.
    // Whitespace-only text runs are not reported and text that arrives in pieces is reported once,
    // merged.
    bool parse(const char* bytes, size_t len);

private:
    SAXDelegator* delegator_ = nullptr;
};

}  // namespace engine
