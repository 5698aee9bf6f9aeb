// The tolerant reader of one JSON member: stores the value when it is there and converts,
// otherwise leaves the target as it was; it never throws.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "model/IVec2.h"
#include "model/JsonNumbers.h"

// Reads j[key] into out when j is an object holding key and the value converts to T.
template <class T>
void opt_to(const nlohmann::json& j, const std::string& key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    const nlohmann::json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Range-checked: a number that does not fit T is refused rather than cast.
        int64_t n = 0;
        if (jsonToInt64(v, n, kAcceptBool) && std::in_range<T>(n)) out = static_cast<T>(n);
    } else if constexpr (std::is_same_v<T, float>) {
        jsonToFloat(v, out, kAcceptBool);
    } else if constexpr (std::is_same_v<T, double>) {
        if (v.is_number() || v.is_boolean()) out = v.is_boolean() ? double(v.template get<bool>()) : v.template get<double>();
    } else {
        try {
            T read = v.template get<T>();
            out = std::move(read);
        } catch (const nlohmann::json::exception&) {
        }
    }
}

// Reads element 0 of j[key] as the column, then element 1 as the row; a conversion error stops
// the reading and keeps a component already stored.
template <>
void opt_to<IVec2>(const nlohmann::json& j, const std::string& key, IVec2& out);
