// Property lists read into JSON: values in their containers, and what is outside any container.
#include "engine/platform/PlistReader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestEnv.h"

namespace {

nlohmann::json read(const std::string& text) { return engine::readPlistData(text.data(), text.size()); }

class PlistReaderTest : public testing_support::EngineTest {};

TEST_F(PlistReaderTest, ValuesLandInTheirContainers) {
    EXPECT_EQ(read("<plist><dict><key>a</key><integer>3</integer><key>b</key><array><real>1.5</real>"
                   "<string>x</string><true/></array></dict></plist>"),
              nlohmann::json::parse(R"({"a": 3, "b": [1.5, "x", true]})"));
    EXPECT_TRUE(read("<plist><dict>").is_null());
}

TEST_F(PlistReaderTest, ValuesAfterTheFirstOutsideAnyContainerAreIgnored) {
    // A dict after a top-level string once took the string for its container and threw.
    EXPECT_EQ(read("<plist><string>-</string><dict><key>k</key><real>1</real></dict><real>2</real></plist>"),
              nlohmann::json("-"));
    EXPECT_EQ(read("<plist><dict><key>k</key><integer>1</integer></dict><array><integer>2</integer></array></plist>"),
              nlohmann::json::parse(R"({"k": 1})"));
}

}  // namespace
