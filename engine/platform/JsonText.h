// Reading JSON text from outside (files, replies, assets) with a bound on nesting: the JSON
// library reads and writes nested values recursively, so a deep document would overflow the stack.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects any reader accepts; far above any file the game writes.
constexpr int kMaxJsonNesting = 128;

// Whether the arrays and objects of text nest at most maxDepth deep (brackets inside strings do not
// count). Says nothing else about whether text is valid JSON.
bool jsonNestingWithin(const char* text, size_t size, int maxDepth = kMaxJsonNesting);

// The value of the JSON text, or a discarded value when it is malformed or nested deeper than
// kMaxJsonNesting. Never throws.
nlohmann::json parseJsonText(const char* text, size_t size);
inline nlohmann::json parseJsonText(const std::string& text) { return parseJsonText(text.data(), text.size()); }

// Whether a value nests at most maxDepth deep, walked without recursion.
bool jsonValueNestingWithin(const nlohmann::json& value, int maxDepth = kMaxJsonNesting);

}  // namespace engine
