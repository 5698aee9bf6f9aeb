// Range-checked conversions of JSON numbers.
#include "model/JsonNumbers.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/NumberLimits.h"

namespace {

// A switch on the stored JSON type picks a range test for each number form, and the value is
// narrowed only after passing it. The three public functions differ in target type; the float one
// has its own body because its limits work differently. On a refusal the target keeps its old
// value, so callers may preset a default.
template <class Int>
bool toInt(const nlohmann::json& j, Int& out, kJsonBool booleans) {
    using Lim = std::numeric_limits<Int>;
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            if (booleans != kAcceptBool) return false;
            out = j.get<bool>() ? 1 : 0;
            return true;
        case nlohmann::json::value_t::number_integer: {
            int64_t v = j.get<int64_t>();
            if (v < int64_t(Lim::min()) || v > int64_t(Lim::max())) return false;
            out = static_cast<Int>(v);
            return true;
        }
        case nlohmann::json::value_t::number_unsigned: {
            uint64_t v = j.get<uint64_t>();
            // The unsigned form needs only an upper test: 3000000000 is refused for 32 bits and
            // accepted for 64.
            if (v > uint64_t(Lim::max())) return false;
            out = static_cast<Int>(v);
            return true;
        }
        case nlohmann::json::value_t::number_float: {
            int64_t v = 0;
            if (!engine::intInRange(j.get<double>(), Lim::min(), Lim::max(), v)) return false;
            out = static_cast<Int>(v);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool jsonToInt32(const nlohmann::json& j, int32_t& out, kJsonBool booleans) { return toInt(j, out, booleans); }

bool jsonToInt64(const nlohmann::json& j, int64_t& out, kJsonBool booleans) { return toInt(j, out, booleans); }

bool jsonToFloat(const nlohmann::json& j, float& out, kJsonBool booleans) {
    if (j.is_boolean()) {
        if (booleans != kAcceptBool) return false;
        out = j.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // A finite double beyond the float range would be an undefined conversion.
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    // NaN and infinities skip the range test above and are stored as they are; finite values may
    // be rounded to float precision.
    out = static_cast<float>(v);
    return true;
}
