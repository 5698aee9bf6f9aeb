// Analytics routing: every event reaches the Java analytics, the reporter when its filter accepts
// the name, and attribution with the token of the 26 attributed names, always in that order.
#include "services/Stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "services/StatsReporter.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::JavaValue;
using json = nlohmann::json;
using testing_support::InstalledRecordingJavaSide;

// Records what reaches the reporter; with a shared log, records the order across receivers too.
class RecordingReporter : public StatsReporter {
public:
    // The order log may be null; then only the texts in seen are kept.
    explicit RecordingReporter(std::vector<std::string>* order) : order_(order) {}
    void onEvent(const std::string& name) override { record("event " + name); }
    // The parameters are appended as compact JSON, so one string comparison covers both the name
    // and the parameters.
    void onEvent(const std::string& name, const json& params) override { record("event " + name + " " + params.dump()); }
    void onAppLaunch() override { record("launch"); }
    void onAppEnterBackground() override { record("background"); }
    void onAppEnterForeground() override { record("foreground"); }
    std::vector<std::string> seen;

private:
    void record(const std::string& s) {
        seen.push_back(s);
        if (order_) order_->push_back("reporter");
    }
    std::vector<std::string>* order_;
};

// A Java side that notes which receiver each call stands for, in the shared order.
class OrderingJavaSide : public testing_support::RecordingJavaSide {
public:
    explicit OrderingJavaSide(std::vector<std::string>* order) : order_(order) {}
    std::optional<JavaValue> callStatic(const std::string& c, const std::string& m, const std::string& s,
                                        const std::vector<JavaValue>& a) override {
        // Notes the call before passing it on, so a call to a method marked as missing still
        // counts in the order. The attribution call is told apart by its method name; any other
        // Java call counts as analytics.
        order_->push_back(m == "onAdjustEvent" ? "attribution" : "java");
        return RecordingJavaSide::callStatic(c, m, s, a);
    }

private:
    std::vector<std::string>* order_;
};

// Puts recorders at both ends of the routing: the Java side for analytics and attribution, the
// reporter for the filtered events.
class StatsTest : public testing_support::EngineTest {
protected:
    void SetUp() override { setStatsReporter(&reporter); }
    void TearDown() override {
        // The reporter is registered by pointer and is a member of the fixture, so it is
        // unregistered before the fixture is destroyed.
        setStatsReporter(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> javaEvents() {
        std::vector<std::string> out;
        // The event name is the first argument. std::get throws if it crossed as another type,
        // which fails the test.
        for (const auto& c : side->callsTo("onEvent")) out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
    std::vector<std::string> tokens() {
        std::vector<std::string> out;
        for (const auto& c : side->callsTo("onAdjustEvent")) out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
    InstalledRecordingJavaSide side;
    RecordingReporter reporter{nullptr};
};

// The names are written out in full because the steps are uneven: levels 1, 3, 5 and 7, then every
// ten from 10 to 100, and the days 1 to 7.
const char* const kAttributed[] = {
    "Ad_rewarded_video_click", "Ad_rewarded_video_show", "Ad_rewarded_video_showing", "Ad_rewarded_video_end",
    "Ad_total_interstitial_show", "Level_clear_1", "Level_clear_3", "Level_clear_5", "Level_clear_7",
    "Level_clear_10", "Level_clear_20", "Level_clear_30", "Level_clear_40", "Level_clear_50", "Level_clear_60",
    "Level_clear_70", "Level_clear_80", "Level_clear_90", "Level_clear_100", "Day_1_retention",
    "Day_2_retention", "Day_3_retention", "Day_4_retention", "Day_5_retention", "Day_6_retention",
    "Day_7_retention",
};

TEST(AttributionTable, GivesASixCharacterTokenToEachOfTheTwentySixNames) {
    std::set<std::string> distinct;
    for (const char* name : kAttributed) {
        SCOPED_TRACE(name);
        const char* token = getAdjustKey(name);
        ASSERT_NE(token, nullptr);
        ASSERT_EQ(std::strlen(token), 6u);
        for (const char* c = token; *c; ++c) EXPECT_TRUE((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'));
        // The text stays the same storage for the whole run.
        EXPECT_EQ(getAdjustKey(name), token);
        // The set holds std::string, so tokens are compared by text and not by address. Two names
        // sharing a token would leave fewer than 26.
        distinct.insert(token);
    }
    EXPECT_EQ(distinct.size(), 26u);
    // Near misses: a level between two listed ones, one past each end, an ad name of another kind,
    // and a listed name in lower case. The lookup goes by the exact name, not by prefix.
    for (const char* name : {"Level_clear_2", "Level_clear_101", "Day_8_retention", "Ad_revive_video_click",
                             "ad_rewarded_video_end", "Game_finish_daily", ""})
        EXPECT_EQ(getAdjustKey(name), nullptr) << name;
    EXPECT_EQ(getAdjustKey(nullptr), nullptr);
}

TEST(ReporterFilter, TakesGameAndAdNamesAndTwoAchievementNames) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // The underscore belongs to the prefix: "Ad_" alone is taken, "Ad" and "Adrewarded" are not.
    // Case counts as well. Achievement names have no prefix rule, so just the two listed ones
    // pass.
    const Case cases[] = {
        {"Game_finish_daily", true},       {"Game_enter_normal", true},  {"game_enter_normal", false},
        {"Ad_", true},                     {"Ad_hint_video_click", true}, {"Adrewarded", false},
        {"Ad", false},                     {"Achievement_arrived", true}, {"Achievement_reward_get", true},
        {"Achievement_popup_show", false}, {"Level_clear_10", false},     {"Day_3_retention", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // An accepted name comes back as the very pointer that was passed in: EXPECT_EQ on two
        // char pointers compares addresses, not text. The result therefore lives as long as the
        // caller's string.
        const char* key = getQVantorKey(c.name);
        if (c.accepted)
            EXPECT_EQ(key, c.name) << c.name;
        else
            EXPECT_EQ(key, nullptr) << c.name;
    }
    EXPECT_EQ(getQVantorKey(nullptr), nullptr);
}

TEST_F(StatsTest, RoutesEachNameToItsReceivers) {
    struct Case {
        const char* name;
        bool reporter;
        bool attribution;
    };
    // The filter and the attribution table are independent, and all four combinations occur:
    // Ad_rewarded_video_click goes to both, Ad_revive_video_click to the reporter alone,
    // Level_clear_10 to attribution alone and Level_clear_2 to neither. Java analytics gets each
    // of them.
    const Case cases[] = {
        {"Ad_revive_video_click", true, false},   {"Ad_rewarded_video_click", true, true},
        {"Ad_hint3_video_show", true, false},     {"Ad_rewarded_video_show", true, true},
        {"Ad_gems_shortage_video_showing", true, false}, {"Ad_rewarded_video_showing", true, true},
        {"Ad_hint_video_end", true, false},       {"Ad_rewarded_video_end", true, true},
        {"Ad_total_interstitial_show", true, true}, {"Level_clear_10", false, true},
        {"Level_clear_2", false, false},          {"Day_3_retention", false, true},
        {"Achievement_arrived", true, false},     {"Achievement_popup_show", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recorders are emptied for each name, since the checks below compare whole lists and
        // not just the last entry.
        side->clear();
        reporter.seen.clear();
        Stats::onEvent(c.name);
        EXPECT_EQ(javaEvents(), std::vector<std::string>{c.name});
        // An event without parameters uses the Java method with one string, not the one with an
        // empty second text.
        EXPECT_EQ(side->callsTo("onEvent").at(0).signature, "(Ljava/lang/String;)V");
        EXPECT_EQ(reporter.seen, c.reporter ? std::vector<std::string>{std::string("event ") + c.name}
                                             : std::vector<std::string>{});
        EXPECT_EQ(tokens(), c.attribution ? std::vector<std::string>{getAdjustKey(c.name)}
                                          : std::vector<std::string>{});
    }
}

TEST_F(StatsTest, ParametersGoToJavaAndReporterButNeverToAttribution) {
    json params{{"d", "Easy"}, {"lifePv", 1}, {"hintPv", 0}, {"duration", 200}};
    Stats::onEvent("Game_finish_daily", params);
    auto java = side->callsTo("onEvent");
    ASSERT_EQ(java.size(), 1u);
    EXPECT_EQ(java[0].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(java[0].args[1], JavaValue(std::string(R"({"d":"Easy","duration":200,"hintPv":0,"lifePv":1})")));
    // The reporter gets the json itself and Java the text made from it; both have to carry the
    // same content.
    EXPECT_EQ(reporter.seen, std::vector<std::string>{"event Game_finish_daily " + params.dump()});
    EXPECT_TRUE(tokens().empty());

    side->clear();
    // A name that has a token and parameters at once: the call to attribution holds the token as
    // its single argument.
    Stats::onEvent("Level_clear_1", json{{"n", 1}});
    EXPECT_EQ(tokens(), std::vector<std::string>{getAdjustKey("Level_clear_1")});
    EXPECT_EQ(side->callsTo("onAdjustEvent")[0].args.size(), 1u);
}

TEST_F(StatsTest, ReceiversAreCalledInOrderAndAMissingJavaMethodStopsNone) {
    std::vector<std::string> order;
    auto ordering = std::make_shared<OrderingJavaSide>(&order);
    // Analytics has no method to call here, yet the reporter and attribution must still get the
    // event.
    ordering->setMissing("onEvent");
    // Replaces the fixture's Java side for this test and returns the old one, which is put back
    // once the events are sent.
    auto previous = engine::JavaCall::setJavaSide(ordering);
    RecordingReporter ordered(&order);
    setStatsReporter(&ordered);
    // The two calls go through the two overloads, without and with parameters, and each must keep
    // the same order of receivers. Hence the three names appear twice in the expected list.
    Stats::onEvent("Ad_rewarded_video_end");
    Stats::onEvent("Ad_rewarded_video_end", json::object());
    engine::JavaCall::setJavaSide(previous);
    EXPECT_EQ(order, (std::vector<std::string>{"java", "reporter", "attribution", "java", "reporter", "attribution"}));
    // Checked on the local recorder, since the fixture's own side was not installed while the
    // events were sent.
    EXPECT_EQ(ordering->callsTo("onAdjustEvent").size(), 2u);
}

TEST_F(StatsTest, AppMomentsReachTheReporter) {
    Stats::onAppLaunch();
    Stats::onAppEnterBackground();
    Stats::onAppEnterForeground();
    EXPECT_EQ(reporter.seen, (std::vector<std::string>{"launch", "background", "foreground"}));
    // Launch, background and foreground are passed to the reporter alone; none of them makes a
    // call into Java.
    EXPECT_TRUE(side->calls().empty());
}

}  // namespace
