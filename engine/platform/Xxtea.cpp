// XXTEA (corrected block TEA) over little-endian 32-bit words.
#include "engine/platform/Xxtea.h"

#include <array>

namespace engine {
namespace {

// Treats the whole buffer as one block of 32-bit words. xxteaEncrypt packs the bytes, puts their
// count in an extra last word, runs encipher and unpacks the result; xxteaDecrypt takes the
// reverse path and uses that last word both to drop the padding and to reject a bad result. Both
// directions share makeKey, toWords and mx, so a change to one of these alters the stored format
// for both.
constexpr uint32_t kDelta = 0x9e3779b9u;

using Key = std::array<uint32_t, 4>;

Key makeKey(const uint8_t* key, size_t keyLen) {
    uint8_t bytes[16] = {};
    for (size_t i = 0; i < 16 && i < keyLen; ++i) bytes[i] = key[i];
    Key k{};
    for (size_t i = 0; i < 16; ++i) k[i >> 2] |= static_cast<uint32_t>(bytes[i]) << ((i & 3) * 8);
    return k;
}

// Packs bytes into little-endian words; the last word is zero-padded.
std::vector<uint32_t> toWords(const uint8_t* data, size_t len, size_t extraWords) {
    std::vector<uint32_t> words((len + 3) / 4 + extraWords, 0u);
    for (size_t i = 0; i < len; ++i) words[i >> 2] |= static_cast<uint32_t>(data[i]) << ((i & 3) * 8);
    return words;
}

uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    if (n < 2) return;
    // Short blocks get more rounds: two words give 6 + 26 = 32, and 53 or more give 6. decipher
    // must use the same formula.
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        // Words change in place, so the last one mixes with the v[0] already updated in this
        // round.
        for (size_t p = 0; p < n; ++p) {
            const uint32_t y = v[(p + 1) % n];
            z = v[p] += mx(sum, y, z, p, e, k);
        }
    }
}

void decipher(std::vector<uint32_t>& v, const Key& k) {
    const size_t n = v.size();
    if (n < 2) return;
    const uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    // This product wraps to the very sum encipher ended on, so stepping down reaches zero after
    // exactly that many rounds.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        // Last word first, undoing encipher's steps in reverse, so each word sees the neighbours
        // it was mixed with.
        for (size_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        sum -= kDelta;
    }
}

}  // namespace

std::vector<uint8_t> xxteaEncrypt(const uint8_t* data, size_t len, const uint8_t* key, size_t keyLen) {
    if (len == 0) return {};
    std::vector<uint32_t> words = toWords(data, len, 1);
    words.back() = static_cast<uint32_t>(len);
    encipher(words, makeKey(key, keyLen));
    std::vector<uint8_t> out(words.size() * 4);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(words[i >> 2] >> ((i & 3) * 8));
    return out;
}

std::optional<std::vector<uint8_t>> xxteaDecrypt(const uint8_t* data, size_t len, const uint8_t* key,
                                                 size_t keyLen) {
    if (len == 0) return std::vector<uint8_t>{};
    // The smallest cipher text is one data word and the length word.
    if (len % 4 != 0 || len < 8) return std::nullopt;
    std::vector<uint32_t> words = toWords(data, len, 0);
    decipher(words, makeKey(key, keyLen));
    const size_t room = (words.size() - 1) * 4;
    // With two data words room is 8, so only lengths 5 to 8 pass.
    const uint32_t plainLen = words.back();
    // The plain text fills the data words but for at most three padding bytes.
    if (plainLen > room || plainLen + 4 <= room) return std::nullopt;
    std::vector<uint8_t> out(plainLen);
    for (size_t i = 0; i < plainLen; ++i) out[i] = static_cast<uint8_t>(words[i >> 2] >> ((i & 3) * 8));
    return out;
}

}  // namespace engine
