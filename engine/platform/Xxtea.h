// XXTEA block cipher over a whole byte buffer, with the plain length stored as an extra word so
// that deciphering gives back exactly the bytes that went in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Enciphers len bytes under a 16-byte key (a shorter key is padded with zero bytes, a longer one
// cut). The result is a multiple of four bytes; an empty input gives an empty result.
std::vector<uint8_t> xxteaEncrypt(const uint8_t* data, size_t len, const uint8_t* key, size_t keyLen);

// Deciphers what xxteaEncrypt made; nullopt when the size is not a whole number of words or the
// stored length does not fit the buffer (wrong key or damaged data).
std::optional<std::vector<uint8_t>> xxteaDecrypt(const uint8_t* data, size_t len, const uint8_t* key,
                                                 size_t keyLen);

}  // namespace engine
