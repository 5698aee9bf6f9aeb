// The bridge functions: the exact Java class, method and signature of every call, the arguments
// as they cross, the JSON text of event parameters and the neutral results when Java lacks a method.
#include "services/Plumo.h"

#include <gtest/gtest.h>

#include <functional>

#include "services/ViewScale.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/TestEnv.h"


namespace {

using engine::JavaValue;
using testing_support::InstalledRecordingJavaSide;
using json = nlohmann::json;

// Class paths are written with slashes, as JNI looks classes up. Str is the full descriptor of a
// Java string, with its leading L and closing semicolon, so signatures can be built by joining:
// "(" + Str + Str + ")V" takes two strings and returns nothing.
const std::string P = "com/quelvix/plumo/Plumo";
const std::string S = "com/quelvix/stats/Stats";
const std::string Str = "Ljava/lang/String;";

// Installs a Java side that records every static call and answers with what a test has set, so the
// bridge runs without a Java VM.
class PlumoTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The scale source is shared by the whole process. Left in place, a lambda from one test
        // would scale the banner height in the next.
        plumo::setViewScaleYSource(nullptr);
        EngineTest::TearDown();
    }
    InstalledRecordingJavaSide side;
};

// One row of the call table: call runs the bridge function, label names the row in a failure, and
// the other fields are compared with the single call that was recorded.
struct CallCase {
    const char* label;
    std::function<void()> call;
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<JavaValue> args;
};

TEST_F(PlumoTest, EveryCallNamesItsClassMethodSignatureAndArguments) {
    const std::vector<CallCase> cases = {
        {"vibrate", [] { plumo::vibrate(); }, P, "vibrate", "()V", {}},
        {"rateApp", [] { plumo::rateApp(); }, P, "rateApp", "()V", {}},
        {"isAdReady", [] { plumo::isAdReady(3); }, P, "isAdReady", "(I)Z", {int32_t{3}}},
        {"showAd", [] { plumo::showAd(5); }, P, "showAd", "(I)V", {int32_t{5}}},
        {"showBanner", [] { plumo::showBanner(); }, P, "showBannerAd", "()V", {}},
        {"hideBanner", [] { plumo::hideBanner(); }, P, "hideBannerAd", "()V", {}},
        {"getBannerHeight", [] { plumo::getBannerHeight(); }, P, "getBannerHeight", "()I", {}},
        {"onEvent", [] { plumo::onEvent("Game_enter_normal"); }, S, "onEvent", "(" + Str + ")V",
         {std::string("Game_enter_normal")}},
        {"onEvent with params", [] { plumo::onEvent("E", json{{"d", "Easy"}}); }, S, "onEvent",
         "(" + Str + Str + ")V", {std::string("E"), std::string(R"({"d":"Easy"})")}},
        {"onAdjustEvent", [] { plumo::onAdjustEvent("abc123"); }, S, "onAdjustEvent", "(" + Str + ")V",
         {std::string("abc123")}},
        {"readZipEntry", [] { plumo::readZipEntry("a.zip", "b"); }, P, "readZipEntry",
         "(" + Str + Str + ")[B", {std::string("a.zip"), std::string("b")}},
        {"getSharePlatforms", [] { plumo::getSharePlatforms(); }, P, "getSharePlatforms", "()[I", {}},
        {"share", [] { plumo::share(static_cast<kSocialPlatform>(12), "a", "b", "c", "d"); }, P, "share",
         "(I" + Str + Str + Str + Str + ")V",
         {int32_t{12}, std::string("a"), std::string("b"), std::string("c"), std::string("d")}},
        {"scheduleNotification", [] { plumo::scheduleNotification(7, 60, "t", "m", true); }, P,
         "scheduleNotification", "(II" + Str + Str + "Z)V",
         {int32_t{7}, int32_t{60}, std::string("t"), std::string("m"), true}},
        {"cancelNotification", [] { plumo::cancelNotification(0x30002); }, P, "cancelNotification", "(I)V",
         {int32_t{0x30002}}},
        {"getIntConfig", [] { plumo::getIntConfig("rate"); }, P, "getIntConfig", "(" + Str + ")I",
         {std::string("rate")}},
        {"openLink", [] { plumo::openLink("https://x"); }, P, "openLink", "(" + Str + ")V",
         {std::string("https://x")}},
        {"setDarkMode", [] { plumo::setDarkMode(true); }, P, "setDarkMode", "(Z)V", {true}},
        {"getModel", [] { plumo::getModel(); }, P, "getModel", "()" + Str, {}},
        {"getOsVersion", [] { plumo::getOsVersion(); }, P, "getOsVersion", "()" + Str, {}},
        {"getPackage", [] { plumo::getPackage(); }, P, "getPackage", "()" + Str, {}},
        {"getVersion", [] { plumo::getVersion(); }, P, "getVersion", "()" + Str, {}},
        {"getBuild", [] { plumo::getBuild(); }, P, "getBuild", "()" + Str, {}},
        {"getCountry", [] { plumo::getCountry(); }, P, "getCountry", "()" + Str, {}},
        {"getChannel", [] { plumo::getChannel(); }, P, "getChannel", "()" + Str, {}},
        {"getAdjustId", [] { plumo::getAdjustId(); }, P, "getAdjustId", "()" + Str, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Forgets the previous row's call, so that the count of one below belongs to this row
        // alone. A function that crossed twice, or not at all, fails there before the first call
        // is read.
        side->clear();
        c.call();
        ASSERT_EQ(side->calls().size(), 1u);
        const auto& call = side->calls()[0];
        EXPECT_EQ(call.classPath, c.classPath);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        // JavaValue compares the held type as well as the value, so an int passed where a boolean
        // is expected differs even if both mean one.
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(PlumoTest, ResultsComeBackAsJavaGaveThem) {
    // Results are keyed by method name alone, and each has the C++ type matching the return part
    // of the signature: bool for Z, int32_t for I, bytes for [B.
    side->setResult("isAdReady", true);
    side->setResult("getIntConfig", int32_t{-1});
    side->setResult("getVersion", std::string("1.0.3"));
    side->setResult("readZipEntry", std::vector<uint8_t>{'P', 'K'});
    side->setResult("getSharePlatforms", std::vector<int32_t>{3, 1, 13});
    EXPECT_TRUE(plumo::isAdReady(0));
    // A negative number passes through unchanged and is not taken for a failure; the neutral
    // result for a missing method is 0, not -1.
    EXPECT_EQ(plumo::getIntConfig("done_ad_interval"), -1);
    EXPECT_EQ(plumo::getVersion(), "1.0.3");
    EXPECT_EQ(plumo::readZipEntry("a", "b").toString(), "PK");
    auto platforms = plumo::getSharePlatforms();
    ASSERT_EQ(platforms.size(), 3u);
    // The ints are turned into enum values in the order Java gave them, without sorting: 3, 1, 13
    // keeps 3 first and 13 last.
    EXPECT_EQ(static_cast<int>(platforms[0]), 3);
    EXPECT_EQ(static_cast<int>(platforms[2]), 13);
}

TEST_F(PlumoTest, MissingMethodsGiveNeutralResults) {
    // These six cover the different kinds of result: boolean, pixel height, int, string, bytes and
    // int array.
    for (const char* m : {"isAdReady", "getBannerHeight", "getIntConfig", "getModel", "readZipEntry",
                          "getSharePlatforms"})
        side->setMissing(m);
    // With a usable scale in place, the height of 0 below comes from the missing method (0 / 1.5)
    // and not from the rule for an unusable scale.
    plumo::setViewScaleYSource([] { return 1.5f; });
    EXPECT_FALSE(plumo::isAdReady(2));
    EXPECT_EQ(plumo::getBannerHeight(), 0.0f);
    EXPECT_EQ(plumo::getIntConfig("first_interstitial"), 0);
    EXPECT_EQ(plumo::getModel(), "");
    EXPECT_EQ(plumo::readZipEntry("a", "b").getSize(), 0u);
    EXPECT_TRUE(plumo::getSharePlatforms().empty());
    // The neutral value alone would hide a misspelt name, so the log line has to carry both the
    // method and the signature that was looked up.
    EXPECT_TRUE(logs.contains("method getBannerHeight, signature ()I"));
}

TEST_F(PlumoTest, NullResultsGiveEmptyValues) {
    // Here the method exists but returns null, which is a different path from a missing method.
    // Both have to end in an empty string or empty data.
    side->setResult("getCountry", nullptr);
    side->setResult("readZipEntry", nullptr);
    EXPECT_EQ(plumo::getCountry(), "");
    EXPECT_EQ(plumo::readZipEntry("a", "b").getSize(), 0u);
}

TEST_F(PlumoTest, BannerHeightIsPixelsOverTheViewsVerticalScale) {
    // Java answers in pixels while callers get view units: 150 pixels at a scale of 1.5 give 100.
    side->setResult("getBannerHeight", int32_t{150});
    plumo::setViewScaleYSource([] { return 1.5f; });
    EXPECT_FLOAT_EQ(plumo::getBannerHeight(), 100.0f);
    // Without a source the pixels are returned unscaled, so 150 stays 150.
    plumo::setViewScaleYSource(nullptr);
    EXPECT_FLOAT_EQ(plumo::getBannerHeight(), 150.0f);
    // A view without a usable scale reserves no room rather than an infinite one.
    plumo::setViewScaleYSource([] { return 0.0f; });
    EXPECT_EQ(plumo::getBannerHeight(), 0.0f);
}

TEST_F(PlumoTest, EventParametersCrossAsCompactJsonText) {
    struct Case {
        json params;
        std::string text;
    };
    // The default json object keeps its keys sorted, at every depth, so lifePv is given first and
    // comes out last. An empty object and a null are still sent, as the texts "{}" and "null", and
    // do not fall back to the call without parameters. Letters outside ASCII stay as UTF-8 and are
    // not escaped.
    const std::vector<Case> cases = {
        {json::object(), "{}"},
        {json(nullptr), "null"},
        {json{{"lifePv", 2}, {"d", "Hard"}, {"duration", 61}, {"hintPv", 0}},
         R"({"d":"Hard","duration":61,"hintPv":0,"lifePv":2})"},
        {json{{"b", json::array({1, 2})}, {"a", json{{"y", 1.5}, {"x", true}}}},
         R"({"a":{"x":true,"y":1.5},"b":[1,2]})"},
        {json{{"name", "Überraschung"}}, "{\"name\":\"Überraschung\"}"},
    };
    for (const auto& c : cases) {
        side->clear();
        plumo::onEvent("E", c.params);
        ASSERT_EQ(side->calls().size(), 1u);
        // The parameters are the second argument, after the event name. With at(), a call that
        // crossed with the name alone throws and fails the test instead of reading past the end.
        EXPECT_EQ(side->calls()[0].args.at(1), JavaValue(c.text));
    }
}

TEST_F(PlumoTest, InvalidUtf8InParametersIsReplacedNotThrown) {
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, and dumping such a string with the library's
    // default error handler throws.
    json params{{"country", std::string("F\xff\xfeR")}};
    EXPECT_NO_THROW(plumo::onEvent("E", params));
    ASSERT_EQ(side->calls().size(), 1u);
    // Each bad byte becomes its own U+FFFD, written EF BF BD in UTF-8. Two bad bytes therefore
    // give two marks between F and R, and the event is still sent.
    EXPECT_EQ(side->calls()[0].args.at(1), JavaValue(std::string("{\"country\":\"F\xEF\xBF\xBD\xEF\xBF\xBDR\"}")));
}

}  // namespace
