// Layout XML read into descriptions, and parameter substitution.
#include "framework/LayoutReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "model/IVec2.h"
#include "tests/support/TestEnv.h"

using nlohmann::json;
using vantor::paramReplace;
using vantor::xmlTextToJson;
using vantor::xmlToJson;

namespace {

// Turns layout XML into JSON descriptions and checks how parameters get into them. An element
// becomes an object with its name under "type", its attributes as members and its nested elements
// or text under "children". Attribute values first have their ${name} references substituted, then
// a value that is wholly "$name" is replaced by the parameter member itself. Input that cannot be
// read gives a null description. The last two tests cover opt, which reads typed members out of
// such JSON.
class LayoutReaderTest : public testing_support::EngineTest {};

TEST_F(LayoutReaderTest, SubstitutesReferencesAndExpandsReplacementsAgain) {
    // "chain" holds a reference of its own, so "[${chain}]" first becomes "[<${a}>]" and then
    // "[<A>]".
    json params = {{"a", "A"}, {"b", "B"}, {"chain", "<${a}>"}, {"n", 5}};
    struct Case { const char* in; const char* out; } cases[] = {
        {"x${missing}y", "xy"},
        {"${a}${b}", "AB"},
        {"${}", "${}"},
        {"${}${a}", "${}A"},
        {"[${chain}]", "[<A>]"},
        {"${n}", ""},          // not a string
        {"${a", "${a"},        // never closed
        {"no refs", "no refs"},
    };
    for (const Case& c : cases) EXPECT_EQ(paramReplace(c.in, params), c.out) << c.in;
    // Without a parameters object every reference disappears.
    EXPECT_EQ(paramReplace("p${a}q", nullptr), "pq");
}

TEST_F(LayoutReaderTest, SelfReferenceStopsWithALogLine) {
    // The two parameters feed each other and the text grows: "${a}", "${b}", "x${a}", "x${b}",
    // "xx${a}" and so on. Without a bound on replacements this would not end.
    json params = {{"a", "${b}"}, {"b", "x${a}"}};
    std::string out = paramReplace("${a}", params);
    EXPECT_NE(out.find("${"), std::string::npos);  // the last reference stays in place
    EXPECT_TRUE(logs.contains("paramReplace: stopped after"));
    json self = {{"s", "${s}"}};
    // Here a replacement yields the same text again, so the result equals the input wherever the
    // bound stops it.
    EXPECT_EQ(paramReplace("${s}", self), "${s}");
}

TEST_F(LayoutReaderTest, BuildsTheElementTreeWithAttributesAndText) {
    json d = xmlTextToJson(
        "<Container id=\"root\">\n  <Label text=\"hello\" align=\"top\"/>\n  <Sprite>some text</Sprite>\n"
        "  <Empty/>\n</Container>",
        nullptr);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["type"], "Container");
    EXPECT_EQ(d["id"], "root");
    ASSERT_EQ(d["children"].size(), 3u);  // whitespace between elements is not text
    EXPECT_EQ(d["children"][0], json({{"type", "Label"}, {"text", "hello"}, {"align", "top"}}));
    // Text inside an element becomes a child description of type "Text" beside real elements.
    EXPECT_EQ(d["children"][1]["children"], json::array({{{"type", "Text"}, {"text", "some text"}}}));
    EXPECT_FALSE(d["children"][2].contains("children"));
}

TEST_F(LayoutReaderTest, WholeValueReferencesCopyTheParameterMember) {
    // Whole-value references keep the JSON type: "$n" gives the number 5 and "$obj" the whole
    // object, where "${n}" inside text would give nothing. "a" holds "$n" to test both stages in
    // one value.
    json params = {{"size", "760, 300"}, {"n", 5}, {"", "empty-name"}, {"a", "$n"}, {"obj", {{"k", 1}}}};
    json d = xmlTextToJson(
        "<R s=\"$size\" n=\"$n\" d=\"$\" m=\"$missing\" via=\"${a}\" o=\"$obj\" type=\"Other\"/>", params);
    EXPECT_EQ(d["s"], "760, 300");
    EXPECT_EQ(d["n"], 5);
    EXPECT_EQ(d["d"], "empty-name");
    EXPECT_EQ(d["m"], "$missing");
    EXPECT_EQ(d["via"], 5);  // substitution first, then the whole-value test
    EXPECT_EQ(d["o"], json({{"k", 1}}));
    EXPECT_EQ(d["type"], "Other");  // an attribute named type replaces the element name
    // With null parameters the whole-value reference stays literal.
    EXPECT_EQ(xmlTextToJson("<R s=\"$size\"/>", nullptr)["s"], "$size");
    EXPECT_EQ(xmlTextToJson("<R s=\"$\"/>", json::object())["s"], "$");
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesGiveNull) {
    EXPECT_TRUE(xmlToJson("layout/does_not_exist.xml", nullptr).is_null());
    EXPECT_TRUE(xmlTextToJson("<A><B></A>", nullptr).is_null());
    EXPECT_TRUE(xmlTextToJson("", nullptr).is_null());
    std::string path = dir.file("bad.xml");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is read.
    std::ofstream(path) << "<A><B/>";
    EXPECT_TRUE(xmlToJson(path, nullptr).is_null());
    std::string good = dir.file("good.xml");
    std::ofstream(good) << "<A x=\"${v}\"/>";
    EXPECT_EQ(xmlToJson(good, json{{"v", "1"}}), json({{"type", "A"}, {"x", "1"}}));
}

TEST(OptString, ReadsOnlyStringMembersOfObjects) {
    EXPECT_EQ(opt<std::string>(json{{"k", "v"}}, "k"), "v");
    EXPECT_EQ(opt<std::string>(json{{"k", 1}}, "k"), "");
    // The array has "k" as an element, not as a key, so the default comes back.
    EXPECT_EQ(opt<std::string>(json::array({"k"}), "k"), "");
    EXPECT_EQ(opt<std::string>(json{{"k", "v"}}, "x"), "");
}

TEST(OptTyped, ConvertsMembersAndFallsBackToTheDefaultValue) {
    // nlohmann::json reads braces as an object when the elements are pairs starting with a string;
    // {"a", "b"} is therefore an array of two strings.
    const json obj = {{"cell", {3, 4}}, {"bad", "x"}, {"short", {1}}, {"n", 7}, {"list", {"a", "b"}}, {"mixed", {"a", 1}}};
    EXPECT_EQ(opt<IVec2>(obj, "cell"), IVec2(3, 4));
    EXPECT_EQ(opt<IVec2>(obj, "bad"), IVec2());
    EXPECT_EQ(opt<IVec2>(obj, "short"), IVec2());
    EXPECT_EQ(opt<IVec2>(obj, "none"), IVec2());
    EXPECT_EQ(opt<IVec2>(json::array({3, 4}), "cell"), IVec2());
    EXPECT_EQ(opt<int>(obj, "n"), 7);
    EXPECT_EQ(opt<int>(obj, "bad"), 0);
    EXPECT_EQ(opt<std::vector<std::string>>(obj, "list"), (std::vector<std::string>{"a", "b"}));
    // One element of the wrong type empties the whole result; "a" is not kept.
    EXPECT_TRUE(opt<std::vector<std::string>>(obj, "mixed").empty());
    EXPECT_TRUE(opt<std::vector<std::string>>(json(), "list").empty());
}

}  // namespace
