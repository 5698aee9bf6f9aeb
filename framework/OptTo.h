// The tolerant reader of one JSON member, used by every record reader that must survive missing
// or mistyped keys.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// When json is an object holding key and the value there converts to T, stores it in out;
// otherwise out keeps its value. Never throws. Types that need a reading of their own (a
// cell coordinate, for instance) overload it with the same rule.
template <class T>
void opt_to(const nlohmann::json& json, const std::string& key, T& out) {
    if (!json.is_object()) return;
    auto it = json.find(key);
    if (it == json.end()) return;
    try {
        T value = it->template get<T>();
        out = std::move(value);
    } catch (const nlohmann::json::exception&) {
    }
}

// A string is read only from a JSON string.
template <>
inline void opt_to<std::string>(const nlohmann::json& json, const std::string& key, std::string& out) {
    if (!json.is_object()) return;
    auto it = json.find(key);
    if (it != json.end() && it->is_string()) out = it->get<std::string>();
}
