// The campaign dialog: its geometry for a row of buttons, the clicks that open links and report
// them, and the campaigns it refuses to show.
#include "services/VantorAdDialog.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteFrameCache.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"

namespace {

using json = nlohmann::json;

// Opens the dialog directly, without a login, on a running scene; reports go to the loopback
// server and opened links to the recording Java side.
class VantorAdDialogTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        // The dialog background is a theme frame; the game loads the theme's sheets with the common one.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/default/ui.plist");
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
        // The client is reset before it is pointed at the loopback server, and both happen before
        // any dialog opens, because showing one sends a report straight away.
        vantor::resetCampaignClientForTesting();
        ASSERT_TRUE(vantor::setCampaignBaseUrl(server.baseUrl()));
        server.setReply("event", {200, "{}"});
        scene = harness.runScene();
    }
    void TearDown() override {
        // Lets replies still under way arrive before the base URL, which the whole process shares,
        // goes back to its default.
        testing_support::pumpMainThreadFor(60);
        vantor::setCampaignBaseUrl(vantor::kDefaultCampaignBaseUrl);
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/default/ui.plist");
        SceneTest::TearDown();
    }
    static vantor::CampaignInfo campaign(std::vector<vantor::ActionInfo> actions) {
        vantor::CampaignInfo c;
        c.id = 42;
        c.title = "New puzzles";
        c.description = "Try our new game";
        c.actions = std::move(actions);
        return c;
    }
    // Returns null when the dialog refuses the campaign, and then adds nothing to the scene.
    vantor::VantorAdDialog* open(vantor::CampaignInfo c) {
        auto* dialog = vantor::create<vantor::VantorAdDialog>(c);
        if (dialog) scene->addChild(dialog, 500);
        return dialog;
    }
    // The content node has other children besides the buttons, so the cast picks out the buttons.
    // They keep the order of the child list, which the tests take to be the order of the actions.
    std::vector<vantor::FlatButton*> buttons(vantor::VantorAdDialog* d) {
        std::vector<vantor::FlatButton*> out;
        for (auto* child : d->content->getChildren())
            if (auto* b = dynamic_cast<vantor::FlatButton*>(child)) out.push_back(b);
        return out;
    }
    // The type of the first event in each report, in the order the reports arrived.
    std::vector<std::string> eventTypes() {
        std::vector<std::string> out;
        for (const auto& r : server.requestsTo("event"))
            out.push_back(json::parse(r.body)["events"][0]["eventType"].get<std::string>());
        return out;
    }
    testing_support::LoopbackHttpServer server;
    testing_support::InstalledRecordingJavaSide side;
    engine::Scene* scene = nullptr;
};

TEST_F(VantorAdDialogTest, ThreeButtonsShareTheRowWithSeparatorsBetween) {
    auto* d = open(campaign({{"A", ""}, {"B", ""}, {"C", ""}}));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->content, nullptr);
    EXPECT_FLOAT_EQ(d->content->getContentSize().width, 540);
    auto b = buttons(d);
    ASSERT_EQ(b.size(), 3u);
    // The row of 540 is split evenly, 540 / 3 = 180 for each button, with centres at 180 * i + 90.
    // The height of 90 puts the centres at 45.
    const float xs[] = {90, 270, 450};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(b[i]->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(b[i]->getPositionY(), 45);
        EXPECT_FLOAT_EQ(b[i]->getContentSize().width, 180);
        EXPECT_FLOAT_EQ(b[i]->getContentSize().height, 90);
    }
    // The content is centred on the visible area, so the expected position comes from the director
    // and not from fixed numbers.
    engine::Size visible = engine::Director::shared().getVisibleSize();
    EXPECT_FLOAT_EQ(d->content->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(d->content->getPositionY(), visible.height / 2);
    EXPECT_GE(d->content->getContentSize().height, 108 + 44 + 90);
}

TEST_F(VantorAdDialogTest, ShowingReportsAdShowAndAClickOnALinkOpensAndReportsIt) {
    auto* d = open(campaign({{"Go", "https://example.org/x"}, {"Later", ""}}));
    ASSERT_NE(d, nullptr);
    // The show report must be in before the tap, otherwise the two reports could arrive in either
    // order and the list below would not be stable.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(eventTypes(), std::vector<std::string>{"ad_show"});
    harness.advance(0.5);
    auto b = buttons(d);
    ASSERT_EQ(b.size(), 2u);
    // A node's position is in its parent's coordinates, so the parent does the conversion to the
    // world point that the tap needs.
    engine::Vec2 at = b[0]->getParent()->convertToWorldSpace(b[0]->getPosition());
    harness.tap(at);
    ASSERT_EQ(side->callsTo("openLink").size(), 1u);
    EXPECT_EQ(side->callsTo("openLink")[0].args[0], engine::JavaValue(std::string("https://example.org/x")));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"ad_show", "ad_click"}));
    EXPECT_TRUE(d->isDismissing());
}

// A button whose link is empty or not a web link still closes the dialog, but opens nothing and
// reports no click.
TEST_F(VantorAdDialogTest, EmptyOrNonWebLinksOnlyClose) {
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        // Drops the calls recorded for the previous link, so the check below covers this one
        // alone.
        side->clear();
        auto* d = open(campaign({{"Close", link}}));
        ASSERT_NE(d, nullptr);
        harness.advance(0.5);
        auto b = buttons(d);
        ASSERT_EQ(b.size(), 1u);
        harness.tap(b[0]->getParent()->convertToWorldSpace(b[0]->getPosition()));
        EXPECT_TRUE(side->callsTo("openLink").empty());
        EXPECT_TRUE(d->isDismissing());
        // Gives the closing dialog time to go before the next one opens at the same place.
        harness.advance(1.0);
    }
    // Allows a click report sent by mistake to arrive before the types are checked.
    testing_support::pumpMainThreadFor(100);
    for (const auto& t : eventTypes()) EXPECT_EQ(t, "ad_show");
}

// Creation fails before anything is reported, so there is no ad_show for a campaign nobody saw.
TEST_F(VantorAdDialogTest, ACampaignWithoutButtonsIsNotShown) {
    EXPECT_EQ(open(campaign({})), nullptr);
    testing_support::pumpMainThreadFor(50);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(logs.contains("no actions"));
}

TEST(CampaignLinks, OnlyWebLinksOpen) {
    EXPECT_TRUE(vantor::isOpenableCampaignLink("https://a"));
    EXPECT_TRUE(vantor::isOpenableCampaignLink("http://a"));
    EXPECT_FALSE(vantor::isOpenableCampaignLink("market://details"));
    EXPECT_FALSE(vantor::isOpenableCampaignLink("HTTPS://a"));
    EXPECT_FALSE(vantor::isOpenableCampaignLink(""));
}

}  // namespace
