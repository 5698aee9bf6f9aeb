// Reading layout XML into a description, and parameter substitution in attribute values.
#include "framework/LayoutReader.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vantor {

namespace {

// Enough for any real layout attribute; only a reference chain without end gets near it.
constexpr int kMaxReplacements = 256;

// The first ${name} with a non-empty name: the position of the dollar sign and of the closing
// brace, or false. Same matches as the pattern \$\{([^}]+)\} searched from the start.
bool findReference(const std::string& s, size_t& open, size_t& close) {
    size_t i = s.find("${");
    while (i != std::string::npos) {
        size_t j = s.find('}', i + 2);
        if (j == std::string::npos) return false;  // no later start can close either
        if (j > i + 2) {
            open = i;
            close = j;
            return true;
        }
        i = s.find("${", i + 1);
    }
    return false;
}

nlohmann::json& childrenOf(nlohmann::json& element) {
    nlohmann::json& children = element["children"];
    if (!children.is_array()) children = nlohmann::json::array();
    return children;
}

}  // namespace

std::string paramReplace(std::string value, const nlohmann::json& params) {
    size_t open = 0, close = 0;
    for (int done = 0; findReference(value, open, close); ++done) {
        if (done == kMaxReplacements) {
            engine::log("paramReplace: stopped after %d replacements in \"%.80s\"", kMaxReplacements,
                        value.c_str());
            break;
        }
        std::string name = value.substr(open + 2, close - open - 2);
        value.replace(open, close - open + 1, opt<std::string>(params, name));
    }
    return value;
}

void XmlParserDelegator::startElement(void*, const char* name, const char** atts) {
    nlohmann::json element = nlohmann::json::object();
    element["type"] = name;
    for (const char** a = atts; a && a[0]; a += 2) {
        std::string value = paramReplace(a[1] ? a[1] : "", params_);
        if (!value.empty() && value[0] == '$' && params_.is_object()) {
            auto it = params_.find(value.substr(1));
            if (it != params_.end()) {
                element[a[0]] = *it;
                continue;
            }
        }
        element[a[0]] = std::move(value);
    }
    if (open_.empty()) {
        root_ = std::move(element);
        open_.push_back(&root_);
    } else {
        nlohmann::json& children = childrenOf(*open_.back());
        children.push_back(std::move(element));
        open_.push_back(&children.back());
    }
}

void XmlParserDelegator::endElement(void*, const char*) {
    if (!open_.empty()) open_.pop_back();
}

void XmlParserDelegator::textHandler(void*, const char* text, int) {
    if (open_.empty()) return;
    childrenOf(*open_.back()).push_back({{"type", "Text"}, {"text", text ? text : ""}});
}

namespace {

nlohmann::json parseDocument(const char* bytes, size_t size, const nlohmann::json& params) {
    XmlParserDelegator delegator(params);
    engine::SAXParser parser;
    parser.setDelegator(&delegator);
    if (!parser.parse(bytes, size)) return nullptr;
    return delegator.takeRoot();
}

}  // namespace

nlohmann::json xmlTextToJson(const std::string& xml, const nlohmann::json& params) {
    return parseDocument(xml.data(), xml.size(), params);
}

nlohmann::json xmlToJson(const std::string& path, const nlohmann::json& params) {
    engine::Data data = engine::FileUtils::shared().getDataFromFile(path);
    if (data.isNull()) return nullptr;
    return parseDocument(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), params);
}

}  // namespace vantor
