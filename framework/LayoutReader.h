// Layout, action and transition files: XML read into a JSON description that mirrors the element
// tree, with parameters from the caller substituted into the attribute values.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SaxParser.h"

// The member key of json converted to T (found through the JSON library, so any type with a
// from_json reads), or T() when json is not an object, lacks the key or the member does not
// convert; it never throws.
template <class T>
T opt(const nlohmann::json& json, const std::string& key) {
    if (!json.is_object()) return T();
    auto it = json.find(key);
    if (it == json.end()) return T();
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return T();
    }
}

// The string member key of json, or "" when json is not an object, lacks the key or the member is
// not a string.

template <>
inline std::string opt<std::string>(const nlohmann::json& json, const std::string& key) {
    if (!json.is_object()) return {};
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

namespace vantor {

// Builds the description of one document from the parser's events.
class XmlParserDelegator : public engine::SAXDelegator {
public:
    explicit XmlParserDelegator(nlohmann::json params) : params_(std::move(params)) {}
    ~XmlParserDelegator() override = default;
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* text, int len) override;

    // The description built so far (null until the first element starts).
    const nlohmann::json& root() const { return root_; }
    nlohmann::json takeRoot() { return std::move(root_); }

private:
    nlohmann::json params_;
    nlohmann::json root_;
    // The open elements, innermost last. Only the innermost element's "children" ever grows, and
    // none of its children is open, so these pointers stay valid.
    std::vector<nlohmann::json*> open_;
};

// The description of the file's root element, or null when the file cannot be read or is not
// well-formed XML.
nlohmann::json xmlToJson(const std::string& path, const nlohmann::json& params);

// The same for XML text already in memory.
nlohmann::json xmlTextToJson(const std::string& xml, const nlohmann::json& params);

// value with every ${name} replaced by the string parameter name ("" when missing or not a
// string). Replacement text is expanded again; a chain that does not end stops after a bounded
// number of replacements with a log line, leaving the remaining reference in place.
std::string paramReplace(std::string value, const nlohmann::json& params);

}  // namespace vantor
