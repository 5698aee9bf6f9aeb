// The saved-file MessagePack codec: float64 floats, smallest integers, sorted keys, strict reading.
#include "model/MsgPack.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// Checks the codec by exact bytes when encoding, and by round trips and refusals when decoding.
// Expected bytes are written as plain ints and cast one by one here. The JSON library serves as a
// second reference only for a document without floats, because the two encoders treat floats
// differently. The decoding tests feed in encoder output or hand-built bytes, and expect a refusal
// to return false with a null output and, where asked for, a reason.
std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

}  // namespace

TEST(MsgPackEncode, ExactlyRepresentableFloatStaysSixtyFourBits) {
    // 300.5 fits a float32 exactly; the JSON library alone would write 0xCA.
    EXPECT_EQ(msgpack::encode(json(300.5)), bytes({0xCB, 0x40, 0x72, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // Zero held as a float must not shrink to the integer byte 0x00: the marker and all eight
    // bytes are written.
    EXPECT_EQ(msgpack::encode(json(0.0)), bytes({0xCB, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MsgPackEncode, IntegersTakeTheirSmallestForm) {
    struct Case {
        json value;
        std::vector<uint8_t> expected;
    };
    // The values sit on both sides of a limit where the form changes: 127 and -32 still fit in one
    // byte, 128 and -33 need a marker. Negative numbers are two's complement, so -200 is below the
    // 8-bit minimum of -128 and becomes 65536 - 200 = 65336 = 0xFF38.
    const Case cases[] = {
        {json(0), bytes({0x00})},
        {json(127), bytes({0x7F})},
        {json(128), bytes({0xCC, 0x80})},
        {json(1000), bytes({0xCD, 0x03, 0xE8})},
        {json(70000), bytes({0xCE, 0x00, 0x01, 0x11, 0x70})},
        {json(int64_t(1) << 40), bytes({0xCF, 0, 0, 0x01, 0, 0, 0, 0, 0})},
        {json(-1), bytes({0xFF})},
        {json(-32), bytes({0xE0})},
        {json(-33), bytes({0xD0, 0xDF})},
        {json(-5), bytes({0xFB})},
        {json(-200), bytes({0xD1, 0xFF, 0x38})},
        {json(-70000), bytes({0xD2, 0xFF, 0xFE, 0xEE, 0x90})},
        {json(uint64_t(200)), bytes({0xCC, 0xC8})},
    };
    for (const auto& c : cases) EXPECT_EQ(msgpack::encode(c.value), c.expected) << c.value.dump();
}

TEST(MsgPackEncode, MatchesTheJsonLibraryWhereNoFloatIsInvolved) {
    json doc = {{"zeta", {1, 2, 3}},
                {"alpha", nullptr},
                {"b", true},
                {"c", false},
                {"s", std::string(40, 'x')},
                {"long", json::array()},
                {"m", {{"k", -7}}}};
    // Twenty elements exceed the 15 that a one-byte array header can count, so the longer header
    // is compared too.
    for (int i = 0; i < 20; ++i) doc["long"].push_back(i * 1000);
    EXPECT_EQ(msgpack::encode(doc), json::to_msgpack(doc));
}

TEST(MsgPackEncode, ObjectKeysComeInAscendingByteOrder) {
    json doc = {{"b", 1}, {"a", 2}, {"B", 3}};
    // Order goes by byte value, so 'B' (0x42) comes before 'a' (0x61), whatever order the keys
    // were added in.
    EXPECT_EQ(msgpack::encode(doc), bytes({0x83, 0xA1, 'B', 0x03, 0xA1, 'a', 0x02, 0xA1, 'b', 0x01}));
}

TEST(MsgPackEncode, AchievementStatesExampleGivesTwelveBytes) {
    json states = json::array({json::array({0, 1}), json::array({1, 1}), json::array({1000, 2})});
    // The outer header takes 1 byte, the first two pairs 3 each and the last pair 5, because 1000
    // needs a marker and two bytes: 1 + 3 + 3 + 5 = 12.
    EXPECT_EQ(msgpack::encode(states), bytes({0x93, 0x92, 0x00, 0x01, 0x92, 0x01, 0x01, 0x92, 0xCD, 0x03, 0xE8, 0x02}));
}

TEST(MsgPackDecode, RoundTripKeepsFloatsAndIntegers) {
    json doc = {{"avg", 300.5}, {"won", 1}, {"neg", -40}, {"list", {1.25, 2, "x"}}};
    json back;
    ASSERT_TRUE(msgpack::decode(msgpack::encode(doc), back));
    EXPECT_EQ(back, doc);
    // Equality between json numbers holds across types (2 equals 2.0), so the stored type is
    // checked separately.
    EXPECT_TRUE(back["avg"].is_number_float());
}

TEST(MsgPackDecode, RejectsBadInput) {
    json out;
    std::string why;
    std::vector<uint8_t> valid = msgpack::encode(json{{"a", 1}});
    std::vector<uint8_t> trailing = valid;
    trailing.push_back(0x00);
    std::vector<uint8_t> truncated(valid.begin(), valid.end() - 1);
    // In order: no bytes at all, one byte left over after a complete value, a map whose value is
    // cut off, and 0xC1, a byte that MessagePack never uses.
    const std::vector<uint8_t> cases[] = {{}, trailing, truncated, bytes({0xC1})};
    for (const auto& input : cases) {
        EXPECT_FALSE(msgpack::decode(input, out, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(out.is_null());
    }
}

TEST(MsgPackDecode, NestingIsBoundedWithoutOverflowingTheStack) {
    // An array of one array of one ... 150,000 deep: refused by the walk before the recursive reader.
    std::vector<uint8_t> deep(150000, 0x91);
    // The nil closes the innermost array, so the document is complete and its depth is the only
    // ground for refusal.
    deep.push_back(0xC0);
    // Starts as a number so that the null check below proves that a refusal resets the output.
    json out = 1;
    std::string why;
    EXPECT_FALSE(msgpack::decode(deep, out, &why));
    EXPECT_TRUE(out.is_null());
    EXPECT_NE(why.find("nest deeper"), std::string::npos) << why;

    struct Case {
        const char* name;
        uint8_t open;  // a container of one item
        int depth;
        bool taken;
    };
    const Case cases[] = {
        {"arrays at the limit", 0x91, msgpack::kMaxNesting, true},
        {"arrays past the limit", 0x91, msgpack::kMaxNesting + 1, false},
        {"maps at the limit", 0x81, msgpack::kMaxNesting, true},
        {"maps past the limit", 0x81, msgpack::kMaxNesting + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> doc;
        // Each pass opens one level. A map also needs its key before the next container can stand
        // as its value.
        for (int i = 0; i < c.depth; ++i) {
            doc.push_back(c.open);
            if (c.open == 0x81) doc.push_back(0xA0);  // key ""
        }
        doc.push_back(0xC0);
        EXPECT_EQ(msgpack::decode(doc, out), c.taken);
    }
    // An empty container one past the limit counts as a level too; siblings do not add depth.
    std::vector<uint8_t> emptyDeep(msgpack::kMaxNesting, 0x91);
    emptyDeep.push_back(0x90);
    EXPECT_FALSE(msgpack::decode(emptyDeep, out));
    std::vector<uint8_t> wide = {0xDC, 0x01, 0x00};  // 256 empty arrays side by side
    wide.insert(wide.end(), 256, 0x90);
    EXPECT_TRUE(msgpack::decode(wide, out));
    EXPECT_EQ(out.size(), 256u);
    // A document the game writes, with strings, binaries and numbers, still reads back.
    json record = {{"a", {1, 2.5, "x", {{"b", {true, nullptr}}}}}, {"c", json::binary({1, 2, 3})}};
    ASSERT_TRUE(msgpack::decode(msgpack::encode(record), out));
    EXPECT_EQ(out, record);
}
