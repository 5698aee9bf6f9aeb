// JSON text from outside: nesting counted before parsing, so deep documents are refused, not recursed into.
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that nesting is bounded both in JSON text and in parsed values, with each bound tried at
// its limit and one past it. The helper puts all opening brackets before the closing ones, so
// arrays(3) is "[[[]]]", three levels deep.
std::string arrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonText, NestingIsCountedOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {arrays(3), 3, true},
        {arrays(4), 3, false},
        {R"({"a":{"b":[1]}})", 3, true},
        {R"({"a":{"b":[[1]]}})", 3, false},
        {R"(["[[[[", "{{{{"])", 1, true},           // brackets in strings do not count
        {R"(["\"[[[[", "\\", [[1]]])", 1, false},  // escapes do not end a string early
        {"[][][][]", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::jsonNestingWithin(c.text.data(), c.text.size(), c.limit), c.within);
    }
}

TEST(JsonText, ParseRefusesDeepOrMalformedText) {
    EXPECT_TRUE(engine::parseJsonText(arrays(engine::kMaxJsonNesting)).is_array());
    // One level past the limit gives a discarded value, which the caller must test for; no
    // exception is thrown.
    EXPECT_TRUE(engine::parseJsonText(arrays(engine::kMaxJsonNesting + 1)).is_discarded());
    EXPECT_TRUE(engine::parseJsonText(arrays(100000)).is_discarded());
    EXPECT_TRUE(engine::parseJsonText("{\"a\":").is_discarded());
    EXPECT_TRUE(engine::parseJsonText(nullptr, 0).is_discarded());
    EXPECT_EQ(engine::parseJsonText(R"({"k":[1,"x"]})"), nlohmann::json::parse(R"({"k":[1,"x"]})"));
}

TEST(JsonText, ValueNestingIsWalkedWithoutRecursion) {
    nlohmann::json v = 1;
    // Each pass wraps the value in a one-element array, so 1 ends up inside five. A scalar adds no
    // level: limit 5 passes, 4 fails, and a bare string fits limit 0.
    for (int i = 0; i < 5; ++i) v = nlohmann::json::array({v});
    EXPECT_TRUE(engine::jsonValueNestingWithin(v, 5));
    EXPECT_FALSE(engine::jsonValueNestingWithin(v, 4));
    EXPECT_TRUE(engine::jsonValueNestingWithin(nlohmann::json("scalar"), 0));
}

}  // namespace
