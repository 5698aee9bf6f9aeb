// Range-checked conversions of JSON numbers for the record readers: a value that does not fit
// the target is refused instead of being cast (a float cast out of range is undefined). They use
// the engine's shared number limits (engine/base/NumberLimits.h).
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// Whether to take a JSON boolean as 0 or 1.
enum kJsonBool { kRefuseBool = 0, kAcceptBool = 1 };

// An integer, or a float truncated toward zero, that fits in 32 bits; false otherwise (out untouched).
bool jsonToInt32(const nlohmann::json& j, int32_t& out, kJsonBool booleans = kRefuseBool);
// The same for 64 bits.
bool jsonToInt64(const nlohmann::json& j, int64_t& out, kJsonBool booleans = kRefuseBool);
// Any JSON number as a float; false otherwise (out untouched).
bool jsonToFloat(const nlohmann::json& j, float& out, kJsonBool booleans = kRefuseBool);
