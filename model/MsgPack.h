// MessagePack for the saved files: floating-point values always as 64-bit floats, integers in their
// smallest form, object keys in ascending byte order; reading is strict (bytes left over are an error).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace msgpack {

// Encodes a JSON value; unlike the JSON library's own writer, every float is written as float64 (0xCB).
std::vector<uint8_t> encode(const nlohmann::json& value);
// Appends the encoding of a JSON value to out.
void encodeTo(const nlohmann::json& value, std::vector<uint8_t>& out);

// Low-level writers in the same forms as encode, for records encoded field by field.
void putInt(std::vector<uint8_t>& out, int64_t n);
void putFloat64(std::vector<uint8_t>& out, double value);
void putBool(std::vector<uint8_t>& out, bool value);
void putNil(std::vector<uint8_t>& out);
void putString(std::vector<uint8_t>& out, const std::string& s);
void putArrayHeader(std::vector<uint8_t>& out, size_t n);
void putMapHeader(std::vector<uint8_t>& out, size_t n);

// The deepest nesting of arrays and maps decode accepts; far above any file the game writes.
constexpr int kMaxNesting = 128;

// Decodes exactly one MessagePack document filling the whole input and nested at most kMaxNesting deep;
// false (and why, in error) otherwise.
bool decode(const uint8_t* bytes, size_t size, nlohmann::json& out, std::string* error = nullptr);
inline bool decode(const std::vector<uint8_t>& bytes, nlohmann::json& out, std::string* error = nullptr) {
    return decode(bytes.data(), bytes.size(), out, error);
}

}  // namespace msgpack
