// Property-list reading on the SAX parser: a stack of open containers and the last dict key.
#include "engine/platform/PlistReader.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaxParser.h"

namespace engine {
namespace {

class PlistBuilder : public SAXDelegator {
public:
    nlohmann::json root;
    bool bad = false;

    void startElement(void*, const char* name, const char**) override {
        std::string n = name;
        text_.clear();
        if (n == "dict" || n == "array") {
            nlohmann::json v = n == "dict" ? nlohmann::json::object() : nlohmann::json::array();
            stack_.push_back(place(std::move(v)));
        }
    }

    void endElement(void*, const char* name) override {
        std::string n = name;
        if (n == "dict" || n == "array") {
            if (!stack_.empty()) stack_.pop_back();
            keys_.resize(stack_.size());
        } else if (n == "key") {
            if (stack_.empty()) return;
            keys_.resize(stack_.size());
            keys_.back() = text_;
        } else if (n == "string" || n == "date" || n == "data") {
            place(text_);
        } else if (n == "integer") {
            place(std::strtoll(text_.c_str(), nullptr, 10));
        } else if (n == "real") {
            place(std::strtod(text_.c_str(), nullptr));
        } else if (n == "true" || n == "false") {
            place(n == "true");
        }
        text_.clear();
    }

    void textHandler(void*, const char* s, int len) override { text_.append(s, static_cast<size_t>(len)); }

private:
    // Stores a value in the innermost container (or as the root) and returns where it went.
    nlohmann::json* place(nlohmann::json v) {
        if (stack_.empty()) {
            if (!root.is_null()) {
                // A second value outside any container is ignored, as the first one is kept; it is
                // built aside so that whatever it holds never lands inside the root (a string root
                // would take a dict's members and throw).
                stray_ = std::move(v);
                return &stray_;
            }
            root = std::move(v);
            return &root;
        }
        nlohmann::json* top = stack_.back();
        if (top->is_array()) {
            top->push_back(std::move(v));
            return &top->back();
        }
        keys_.resize(stack_.size());
        nlohmann::json& slot = (*top)[keys_.back()];
        slot = std::move(v);
        return &slot;
    }

    std::vector<nlohmann::json*> stack_;
    nlohmann::json stray_;  // a top-level value after the first, read and dropped
    std::vector<std::string> keys_;
    std::string text_;
};

}  // namespace

nlohmann::json readPlistData(const char* bytes, size_t len) {
    PlistBuilder b;
    SAXParser p;
    p.setDelegator(&b);
    if (!p.parse(bytes, len)) return nullptr;
    return b.root;
}

nlohmann::json readPlistFile(const std::string& filename) {
    Data d = FileUtils::shared().getDataFromFile(filename);
    if (!d.isPresent()) {
        log("plist not found: %s", filename.c_str());
        return nullptr;
    }
    nlohmann::json v = readPlistData(reinterpret_cast<const char*>(d.getBytes()), d.getSize());
    if (v.is_null()) log("malformed plist: %s", filename.c_str());
    return v;
}

}  // namespace engine
