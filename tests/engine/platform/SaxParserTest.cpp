// Tests the SAX parser's event stream: attributes, merged text, dropped whitespace, all-or-nothing.
#include "engine/platform/SaxParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

// Records every event as one line.
struct Recorder : engine::SAXDelegator {
    // Tests compare this whole list, so a missing, extra or misplaced event fails them.
    std::vector<std::string> events;
    void startElement(void*, const char* name, const char** atts) override {
        std::string s = std::string("<") + name;
        // Names and values alternate in one array that ends with a null in a name's place, hence
        // the step of two.
        for (int i = 0; atts[i]; i += 2) s += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(s);
    }
    void endElement(void*, const char* name) override { events.push_back(std::string("/") + name); }
    void textHandler(void*, const char* text, int len) override {
        // The string built from text stops at the first zero byte, so this holds only if the text
        // is terminated exactly at len.
        EXPECT_EQ(static_cast<int>(std::string(text).size()), len);
        events.push_back(std::string("T:") + text);
    }
};

// Returns the events even when parsing fails, so callers can check that none were delivered.
std::vector<std::string> parse(const std::string& doc, bool* ok = nullptr) {
    Recorder r;
    engine::SAXParser p;
    p.setDelegator(&r);
    bool res = p.parse(doc.data(), doc.size());
    if (ok) *ok = res;
    return r.events;
}

class SaxParserTest : public testing_support::EngineTest {};

TEST_F(SaxParserTest, ReportsElementsAndAttributesInOrder) {
    bool ok = false;
    auto ev = parse("<a x=\"1\" y='two'><b/></a>", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ev, (std::vector<std::string>{"<a x=1 y=two", "<b", "/b", "/a"}));
}

TEST_F(SaxParserTest, DropsWhitespaceBetweenElements) {
    auto ev = parse("<a>\n  <b>\t</b>\r\n  <c/>\n</a>");
    EXPECT_EQ(ev, (std::vector<std::string>{"<a", "<b", "/b", "<c", "/c", "/a"}));
}

TEST_F(SaxParserTest, MergesTextSplitByEntitiesIntoOneReport) {
    auto ev = parse("<k>a &amp; b &lt;c&gt;</k>");
    EXPECT_EQ(ev, (std::vector<std::string>{"<k", "T:a & b <c>", "/k"}));
}

TEST_F(SaxParserTest, KeepsTextAroundChildrenAsSeparateRuns) {
    // Only runs made wholly of whitespace are dropped; " one " keeps its outer spaces.
    auto ev = parse("<p> one <i/>two</p>");
    EXPECT_EQ(ev, (std::vector<std::string>{"<p", "T: one ", "<i", "/i", "T:two", "/p"}));
}

TEST_F(SaxParserTest, MalformedDocumentGivesFalseAndNoEvents) {
    for (const char* doc : {"<a><b></a>", "<a>", "<a x=1/>", "", "text only", "<a/><b/>"}) {
        // Starts true, so the false checked below must come from the parser.
        bool ok = true;
        auto ev = parse(doc, &ok);
        EXPECT_FALSE(ok) << doc;
        EXPECT_TRUE(ev.empty()) << doc;
    }
}

TEST_F(SaxParserTest, DecodesUtf8AndDeclaration) {
    // The three escaped bytes are one character, U+2019, and the recorder's length check counts
    // them as bytes.
    auto ev = parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t v=\"\xE2\x80\x99\">\xE2\x80\x99s</t>");
    EXPECT_EQ(ev, (std::vector<std::string>{"<t v=\xE2\x80\x99", "T:\xE2\x80\x99s", "/t"}));
}

}  // namespace

namespace {

TEST_F(SaxParserTest, DocumentsNestedPastTheBoundAreMalformed) {
    auto nested = [](int depth) {
        std::string doc;
        for (int i = 0; i < depth; ++i) doc += "<a>";
        for (int i = 0; i < depth; ++i) doc += "</a>";
        return doc;
    };
    bool ok = false;
    // Every element gives a start and an end event, so a document exactly at the bound gives twice
    // its depth.
    EXPECT_EQ(parse(nested(engine::SAXParser::kMaxDepth), &ok).size(), 2u * engine::SAXParser::kMaxDepth);
    EXPECT_TRUE(ok);
    for (int depth : {engine::SAXParser::kMaxDepth + 1, 12000}) {
        // Cleared on each pass, or the first depth's message would satisfy the check for the
        // second.
        logs.clear();
        EXPECT_TRUE(parse(nested(depth), &ok).empty()) << depth;
        EXPECT_FALSE(ok) << depth;
        EXPECT_TRUE(logs.contains("elements nest deeper than 256")) << depth;
    }
    // Many siblings are not depth.
    std::string wide = "<a>";
    for (int i = 0; i < 1000; ++i) wide += "<b/>";
    wide += "</a>";
    // The root and 1000 children make 1001 elements with two events each.
    EXPECT_EQ(parse(wide, &ok).size(), 2002u);
    EXPECT_TRUE(ok);
}

}  // namespace
