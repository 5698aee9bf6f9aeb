// A bracket count before the JSON library sees the text, and a walk of a value's nesting.
#include "engine/platform/JsonText.h"

#include <utility>
#include <vector>

namespace engine {

bool jsonNestingWithin(const char* text, size_t size, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json parseJsonText(const char* text, size_t size) {
    if (!text || !jsonNestingWithin(text, size)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, text + size, nullptr, /*allow_exceptions=*/false);
}

bool jsonValueNestingWithin(const nlohmann::json& value, int maxDepth) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->is_structured()) continue;
        if (depth + 1 > maxDepth) return false;
        for (const auto& child : *v) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace engine
