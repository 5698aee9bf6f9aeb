// XXTEA: agreement with the published reference routine, round trips and refused cipher texts.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"

namespace {

// The reference routine as Wheeler and Needham published it (n > 0 enciphers, n < 0 deciphers),
// kept here in its original shape so the engine's version is checked against an independent form.
#define REF_MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z)))
// Compares the engine's XXTEA functions with a separate routine working on 32-bit words, then
// tests round trips, short keys and refusals. The engine works on bytes: it pads them with zeros
// to whole words and adds the byte count as a last word before enciphering. The helpers rebuild
// that layout, so both sides can be compared word by word. Deciphering uses the hidden count to
// cut the padding off again and returns no value if the count or the size is impossible.
void referenceBtea(uint32_t* v, int n, const uint32_t k[4]) {
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    const uint32_t delta = 0x9e3779b9;
    if (n > 1) {
        // Short inputs get more rounds: 2 words take 6 + 26 = 32, while 26 words take 6 + 2 = 8.
        rounds = 6 + 52 / n;
        sum = 0;
        // The words form a ring, so the left neighbour of the first word is the last one.
        z = v[n - 1];
        do {
            sum += delta;
            e = (sum >> 2) & 3;
            // The macro reads p, e, y, z and sum from this scope. After the loop p is n - 1, which
            // is the value the step for the last word needs.
            for (p = 0; p < unsigned(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += REF_MX;
            }
            y = v[0];
            z = v[n - 1] += REF_MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Starts from the sum that enciphering ended with, wrapped to 32 bits, and counts down to
        // 0.
        sum = rounds * delta;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            // Leaves p at 0, as the step for v[0] below requires.
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= REF_MX;
            }
            z = v[n - 1];
            y = v[0] -= REF_MX;
        } while ((sum -= delta) != 0);
    }
}
#undef REF_MX

const uint8_t kKey[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

std::vector<uint8_t> bytesOf(size_t n) {
    std::vector<uint8_t> v(n);
    // The cast keeps the low 8 bits: i = 7 gives 270, stored as 14. As 37 is odd, the first 256
    // bytes all differ.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

// Packs bytes with the lowest one first, so 1, 2, 0, 0 becomes 0x0201. The size must be a multiple
// of 4, or the last bytes would index past the end of w.
std::vector<uint32_t> wordsOf(const std::vector<uint8_t>& b) {
    std::vector<uint32_t> w(b.size() / 4);
    for (size_t i = 0; i < b.size(); ++i) w[i / 4] |= uint32_t(b[i]) << (8 * (i % 4));
    return w;
}

TEST(Xxtea, AgreesWithTheReferenceRoutineWithTheLengthWordAppended) {
    uint32_t k[4];
    std::memcpy(k, kKey, 16);  // little-endian host: the key words as the cipher reads them
    for (size_t len : {1u, 3u, 4u, 5u, 8u, 100u}) {
        SCOPED_TRACE(len);
        std::vector<uint8_t> plain = bytesOf(len);
        // What goes into the cipher: the bytes padded to whole words, then the length.
        std::vector<uint8_t> padded = plain;
        // Rounds up to whole words: 5 bytes become 8, and 4 stay 4.
        padded.resize((len + 3) / 4 * 4, 0);
        std::vector<uint32_t> expect = wordsOf(padded);
        expect.push_back(static_cast<uint32_t>(len));
        referenceBtea(expect.data(), static_cast<int>(expect.size()), k);

        std::vector<uint8_t> got = engine::xxteaEncrypt(plain.data(), len, kKey, 16);
        // A fatal check, because wordsOf() needs whole words. One byte of input gives two words,
        // so 8 bytes.
        ASSERT_EQ(got.size(), expect.size() * 4);
        EXPECT_EQ(wordsOf(got), expect);
    }
}

TEST(Xxtea, RoundTripsEveryLength) {
    for (size_t len : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 100u, 1000u}) {
        SCOPED_TRACE(len);
        std::vector<uint8_t> plain = bytesOf(len);
        std::vector<uint8_t> sealed = engine::xxteaEncrypt(plain.data(), len, kKey, 16);
        EXPECT_EQ(sealed.size() % 4, 0u);
        // With no input both sides would be empty and equal, so the comparison would fail for no
        // reason.
        if (len > 0) {
            EXPECT_NE(std::vector<uint8_t>(sealed.begin(), sealed.begin() + len), plain);
        }
        auto opened = engine::xxteaDecrypt(sealed.data(), sealed.size(), kKey, 16);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain);
    }
}

TEST(Xxtea, ShortKeyIsPaddedWithZeroBytes) {
    const uint8_t shortKey[3] = {'a', 'b', 'c'};
    // The remaining 13 elements are set to zero by the language.
    const uint8_t padded[16] = {'a', 'b', 'c'};
    std::vector<uint8_t> plain = bytesOf(10);
    EXPECT_EQ(engine::xxteaEncrypt(plain.data(), plain.size(), shortKey, 3),
              engine::xxteaEncrypt(plain.data(), plain.size(), padded, 16));
}

TEST(Xxtea, RefusesCipherTextsOfImpossibleSize) {
    std::vector<uint8_t> junk = bytesOf(12);
    // 4 bytes are a single word, too few for data plus a length; 7 and 9 are not whole words.
    EXPECT_FALSE(engine::xxteaDecrypt(junk.data(), 4, kKey, 16).has_value());
    EXPECT_FALSE(engine::xxteaDecrypt(junk.data(), 7, kKey, 16).has_value());
    EXPECT_FALSE(engine::xxteaDecrypt(junk.data(), 9, kKey, 16).has_value());
}

TEST(Xxtea, WrongKeyOrDamageIsRefusedOrGivesOtherBytes) {
    std::vector<uint8_t> plain = bytesOf(100);
    std::vector<uint8_t> sealed = engine::xxteaEncrypt(plain.data(), plain.size(), kKey, 16);
    uint8_t otherKey[16];
    std::memcpy(otherKey, kKey, 16);
    // Changes a single bit of the last key byte.
    otherKey[15] ^= 1;
    auto wrong = engine::xxteaDecrypt(sealed.data(), sealed.size(), otherKey, 16);
    // The format shown has no checksum, only a length word. A wrong key could yield a plausible
    // length by chance, so other bytes are accepted as well as a refusal.
    EXPECT_TRUE(!wrong.has_value() || *wrong != plain);
    sealed[50] ^= 0x80;
    auto damaged = engine::xxteaDecrypt(sealed.data(), sealed.size(), kKey, 16);
    EXPECT_TRUE(!damaged.has_value() || *damaged != plain);
}

TEST(Xxtea, StoredLengthPastTheBufferIsRefused) {
    // Build a cipher text whose hidden length word claims more bytes than the buffer holds.
    uint32_t k[4];
    std::memcpy(k, kKey, 16);
    // 9 and 1000 exceed the 8 data bytes. 0 and 4 are too small, because 4 bytes would have needed
    // just one data word.
    for (uint32_t claimed : {9u, 1000u, 0u, 4u}) {
        SCOPED_TRACE(claimed);
        uint32_t v[3] = {1, 2, claimed};  // two data words: room for 5..8 bytes
        // Enciphering with the reference routine makes the text decipher properly, so the length
        // check is what has to refuse it.
        referenceBtea(v, 3, k);
        std::vector<uint8_t> sealed(12);
        std::memcpy(sealed.data(), v, 12);
        EXPECT_FALSE(engine::xxteaDecrypt(sealed.data(), sealed.size(), kKey, 16).has_value());
    }
}

}  // namespace
