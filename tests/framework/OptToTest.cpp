// The tolerant reader of one JSON member.
#include "framework/OptTo.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;

// Each case starts with "old", so an unchanged value shows that the member was refused rather than
// read as an empty string.
TEST(OptToTest, StringIsReadOnlyFromAStringMemberOfAnObject) {
    struct Case {
        const char* name;
        json value;
        std::string expected;
    };
    // The array needs json::array: plain braces holding the pair "k", "new" could be taken for an
    // object.
    const Case cases[] = {
        {"string", json{{"k", "new"}}, "new"},
        {"number", json{{"k", 5}}, "old"},
        {"null", json{{"k", nullptr}}, "old"},
        {"absent", json{{"other", "x"}}, "old"},
        {"not an object", json::array({"k", "new"}), "old"},
        {"null document", json(), "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "old";
        opt_to<std::string>(c.value, "k", out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(OptToTest, OtherTypesConvertOrKeepTheirValue) {
    int n = 3;
    // The text "12" is not parsed into a number, so n stays 3 until a real number arrives.
    opt_to(json{{"k", "12"}}, "k", n);
    EXPECT_EQ(n, 3);
    opt_to(json{{"k", 12}}, "k", n);
    EXPECT_EQ(n, 12);
    bool b = false;
    // The number 1 would become true under a loose conversion; b staying false shows that only a
    // JSON boolean is taken.
    opt_to(json{{"k", 1}}, "k", b);
    EXPECT_FALSE(b);
    opt_to(json{{"k", true}}, "k", b);
    EXPECT_TRUE(b);
}

}  // namespace
