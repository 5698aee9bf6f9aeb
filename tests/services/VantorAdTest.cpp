// The campaign client against a loopback campaign server: the login bodies and headers, the GUID
// file rules, showing the campaign on the right scene, the event reports and the record readers.
#include "services/VantorAd.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/Language.h"
#include "services/VantorAdDialog.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"

namespace {

using json = nlohmann::json;
using testing_support::ScriptedReply;

// A bare node that keeps a copy of the campaign it was made for, so tests can look at what was
// read from the reply without building the real dialog.
struct CampaignDialog : engine::Node {
    vantor::CampaignInfo campaign;
};

// Drives the client through loadAndShow and sendCampaignEvent and checks both ends: the requests
// the server received and the dialogs made for its replies. The client's state is global, so it is
// reset around each test.
class VantorAdTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        vantor::resetCampaignClientForTesting();
        ASSERT_TRUE(vantor::setCampaignBaseUrl(server.baseUrl()));
        // These five values end up in the login body. The advertising id is left out on purpose: a
        // test that wants a first login sets it itself.
        side->setResult("getVersion", std::string("1.0.3"));
        side->setResult("getBuild", std::string("103"));
        side->setResult("getModel", std::string("Pixel"));
        side->setResult("getOsVersion", std::string("14"));
        side->setResult("getPackage", std::string("com.quelvix.sudoku"));
        vantor::setCampaignDialogFactory([this](vantor::CampaignInfo& c) -> engine::Node* {
            auto* d = new CampaignDialog();
            d->init();
            d->campaign = c;
            // The scene the dialog is added to keeps it alive. The pointers in made own nothing
            // and are good only while that scene holds the dialog.
            d->autorelease();
            made.push_back(d);
            return d;
        });
    }
    void TearDown() override {
        // Replies still on their way hold their requests; let them arrive before the next test.
        testing_support::pumpMainThreadFor(60);
        // The factory captures this fixture, so it must not outlive it. A null factory brings back
        // the client's own dialog.
        vantor::setCampaignDialogFactory(nullptr);
        vantor::resetCampaignClientForTesting();
        vantor::setCampaignBaseUrl(vantor::kDefaultCampaignBaseUrl);
        SceneTest::TearDown();
    }
    std::string guidFile() const { return harness.writablePath() + "vantor_guid"; }
    // Tests write the file before the first request, because the client also keeps the GUID in
    // memory.
    void writeGuid(const std::string& g) { engine::FileUtils::shared().writeStringToFile(g, guidFile()); }
    bool guidFileExists() const { return engine::FileUtils::shared().isFileExist(guidFile()); }
    // Logs in with an advertising id and waits for the reply to be handled.
    void loginAndWait(ScriptedReply reply) {
        // The reply must be scripted before loadAndShow sends the request. The wait is for the
        // first request in total, so this helper suits tests that have sent nothing yet.
        server.setReply("user/login", reply);
        side->setResult("getAdjustId", std::string("ad-1"));
        vantor::VantorAd::loadAndShow();
        ASSERT_TRUE(server.waitForRequests(1));
        // The request has reached the server, but its reply is handled on the main thread; this
        // gives it time to store the GUID and make the dialog.
        testing_support::pumpMainThreadFor(150);
    }

    testing_support::LoopbackHttpServer server;
    testing_support::InstalledRecordingJavaSide side;
    std::vector<CampaignDialog*> made;
};

TEST_F(VantorAdTest, NothingIsSentUntilTheDeviceCanBeNamed) {
    // There is neither a stored GUID nor an advertising id here, so the client has nothing to name
    // the device by and stays silent.
    vantor::VantorAd::loadAndShow();
    testing_support::pumpMainThreadFor(50);
    EXPECT_EQ(server.requestCount(), 0u);
    // The flag stays clear, so a later call with an advertising id signs in.
    side->setResult("getAdjustId", std::string("ad-1"));
    vantor::VantorAd::loadAndShow();
    EXPECT_TRUE(server.waitForRequests(1));
}

// Without a stored GUID the body describes the device in full, and no GUID header is sent.
TEST_F(VantorAdTest, FirstLoginSendsTheDeviceBodyWithContentHeadersOnly) {
    loginAndWait({200, "{}"});
    auto r = server.requestsTo("user/login");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].method, "POST");
    // The body is compared as text, so key order counts: the keys are sorted by name, with no
    // spaces. The language comes from the running system, which keeps the test independent of it.
    std::string body = R"({"adid":"ad-1","build":"103","lang":")" + vantor::getLanguageCode() +
                       R"(","model":"Pixel","os":"14","pkg":"com.quelvix.sudoku","platform":1,"version":"1.0.3"})";
    EXPECT_EQ(r[0].body, body);
    EXPECT_EQ(r[0].headersWithoutHost(), (std::vector<std::string>{
                                             "Content-Type:application/json",
                                             "Content-Length:" + std::to_string(body.size())}));
}

TEST_F(VantorAdTest, AStoredGuidShortensTheBodyAndTravelsInTheHeader) {
    // A stored GUID is enough to sign in: no advertising id is set here. The body then leaves out
    // adid, model, os, pkg and platform.
    writeGuid("G-42");
    server.setReply("user/login", {200, "{}"});
    vantor::VantorAd::loadAndShow();
    ASSERT_TRUE(server.waitForRequests(1));
    auto r = server.requestsTo("user/login").at(0);
    EXPECT_EQ(r.body, R"({"build":"103","lang":")" + vantor::getLanguageCode() + R"(","version":"1.0.3"})");
    ASSERT_FALSE(r.headersWithoutHost().empty());
    // The GUID header comes before the content headers; other tests look at index 0 to tell
    // whether one was sent.
    EXPECT_EQ(r.headersWithoutHost()[0], "X-QVB-GUID:G-42");
}

TEST_F(VantorAdTest, AGuidCannotAddHeaderLines) {
    // Carriage return and line feed are removed before the GUID goes into the header, so what
    // would have been a second header line stays part of the one value.
    writeGuid("G\r\nX-Evil:1");
    server.setReply("user/login", {200, "{}"});
    vantor::VantorAd::loadAndShow();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestsTo("user/login").at(0).headersWithoutHost()[0], "X-QVB-GUID:GX-Evil:1");
}

TEST_F(VantorAdTest, OnlyOneLoginPerProcessEvenAfterAFailure) {
    loginAndWait({500, ""});
    EXPECT_TRUE(logs.contains("login failed"));
    // The attempt counts even though it failed with status 500, so this call sends nothing. It
    // differs from a call that could not name the device, which leaves the way open for a later
    // one.
    vantor::VantorAd::loadAndShow();
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(VantorAdTest, ReplyGuidIsStoredAndShowsNothingWithoutACampaign) {
    harness.runScene();
    loginAndWait({200, R"({"guid":"NEW-GUID"})"});
    // The file holds the plain GUID, with no quotes or line end.
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile(guidFile()), "NEW-GUID");
    EXPECT_TRUE(made.empty());
    // The next request names the device by it.
    vantor::sendCampaignEvent(3, "ad_show");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requestsTo("event").at(0).headersWithoutHost()[0], "X-QVB-GUID:NEW-GUID");
}

TEST_F(VantorAdTest, NonStringGuidLeavesAnEmptyFileThatCountsAsNone) {
    // A GUID that is not a string is read as empty, and the empty value is still written to the
    // file.
    loginAndWait({200, R"({"guid":17})"});
    EXPECT_TRUE(guidFileExists());
    EXPECT_EQ(engine::FileUtils::shared().getStringFromFile(guidFile()), "");
    vantor::sendCampaignEvent(3, "ad_show");
    ASSERT_TRUE(server.waitForRequests(2));
    // No header may start with the GUID name; rfind with position 0 tests just the start of each
    // line.
    for (const auto& h : server.requestsTo("event").at(0).headersWithoutHost()) EXPECT_NE(h.rfind("X-QVB-GUID", 0), 0u);
}

TEST_F(VantorAdTest, RepliesWithoutACampaignShowNothing) {
    struct Case {
        std::string body;
        // A piece of the expected log, or null for a reply that is valid JSON but has no campaign,
        // where the log is not checked.
        const char* log;
    };
    const std::vector<Case> cases = {
        {"[1,2]", nullptr},
        {R"({"other":1})", nullptr},
        {"not json", "failed to parse rsp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Clears the mark of the earlier login; without this only the first case would send a
        // request.
        vantor::resetCampaignClientForTesting();
        harness.runScene();
        logs.clear();
        // One server counts the requests of all the cases, so each waits for one more than before.
        size_t before = server.requestCount();
        server.setReply("user/login", {200, c.body});
        side->setResult("getAdjustId", std::string("ad-1"));
        vantor::VantorAd::loadAndShow();
        ASSERT_TRUE(server.waitForRequests(before + 1));
        testing_support::pumpMainThreadFor(100);
        if (c.log) {
            EXPECT_TRUE(logs.contains(c.log));
            // A reply that cannot be parsed counts as a failed login in spite of its status 200.
            EXPECT_TRUE(logs.contains("login failed"));
        }
    }
    EXPECT_TRUE(made.empty());
}

TEST_F(VantorAdTest, CampaignDialogGoesOnTheRunningSceneAtZ500) {
    engine::Scene* scene = harness.runScene();
    // The second action has no link, which must read as an empty string rather than spoil the
    // action or the campaign.
    loginAndWait({200, R"({"campaign":{"id":7,"title":"T","description":"D",)"
                       R"("actions":[{"name":"Go","link":"https://x"},{"name":"Later"}]}})"});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getParent(), scene);
    EXPECT_EQ(made[0]->getLocalZOrder(), 500);
    const auto& c = made[0]->campaign;
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.title, "T");
    EXPECT_EQ(c.description, "D");
    ASSERT_EQ(c.actions.size(), 2u);
    EXPECT_EQ(c.actions[0].link, "https://x");
    EXPECT_EQ(c.actions[1].name, "Later");
    EXPECT_EQ(c.actions[1].link, "");
}

TEST_F(VantorAdTest, CampaignDuringATransitionGoesOnTheIncomingScene) {
    harness.runScene();
    engine::Scene* incoming = engine::Scene::create();
    // The transition takes 5 seconds, far longer than the wait for the login reply, so it is still
    // the running scene when the campaign arrives.
    engine::Director::shared().replaceScene(engine::TransitionScene::create(5.0f, incoming));
    // A replaced scene takes over with the next frame, so one is run before the login.
    harness.stepFrame();
    // There are no actions here. The factory of this fixture accepts that, while the real dialog
    // would refuse such a campaign.
    loginAndWait({200, R"({"campaign":{"id":1}})"});
    ASSERT_EQ(made.size(), 1u);
    // The dialog belongs on the scene that stays; on the transition scene it would be gone when
    // the transition ends.
    EXPECT_EQ(made[0]->getParent(), incoming);
}

TEST_F(VantorAdTest, TheCampaignDialogShowsTheCampaignAndReportsIt) {
    // The dialog background is a theme frame; the game loads the theme's sheets with the common one.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/default/ui.plist");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    // Switches from the fixture's factory to the client's own dialog, so this test covers the
    // whole way from the login reply to the show report.
    vantor::setCampaignDialogFactory(nullptr);
    engine::Scene* scene = harness.runScene();
    server.setReply("event", {200, "{}"});
    loginAndWait({200, R"({"campaign":{"id":7,"title":"T","description":"D","actions":[{"name":"OK"}]}})"});
    vantor::VantorAdDialog* dialog = nullptr;
    for (auto* child : scene->getChildren())
        if (auto* d = dynamic_cast<vantor::VantorAdDialog*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    EXPECT_EQ(dialog->id, 7);
    // Two requests: the login and the ad_show report that the dialog sends when it opens.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(json::parse(server.requestsTo("event").at(0).body)["events"][0]["params"]["campaignId"], 7);
    // This test loaded the sheets itself, and TearDown does not remove them.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/default/ui.plist");
}

TEST_F(VantorAdTest, NoSceneNoDialog) {
    // No scene was started, so there is nowhere to put a dialog and the factory is not even
    // called.
    loginAndWait({200, R"({"campaign":{"id":1}})"});
    EXPECT_TRUE(made.empty());
}

TEST_F(VantorAdTest, EventReportBody) {
    // Set in milliseconds, reported in whole seconds: 1700000123000 becomes 1700000123 in both
    // time fields.
    harness.clock().setMillis(1'700'000'123'000);
    server.setReply("event", {200, "{}"});
    vantor::sendCampaignEvent(9, "ad_click");
    ASSERT_TRUE(server.waitForRequests(1));
    auto r = server.requestsTo("event").at(0);
    EXPECT_EQ(r.method, "POST");
    json body = json::parse(r.body);
    ASSERT_TRUE(body["uuid"].is_string());
    EXPECT_EQ(body["uuid"].get<std::string>().size(), 16u);
    // The uuid differs from report to report, so only its type and length are checked, and it is
    // taken out before the rest is compared exactly.
    body.erase("uuid");
    EXPECT_EQ(body, json::parse(R"({"clientTimestamp":1700000123,"events":[{"createdAt":1700000123,)"
                                R"("eventType":"ad_click","params":{"campaignId":9}}]})"));
    // The body is written compactly; none of the values in it contains a space, so a single one
    // would mean an indented dump.
    EXPECT_EQ(r.body.find(' '), std::string::npos);
}

TEST_F(VantorAdTest, Status401ToAnyRequestForgetsTheGuid) {
    writeGuid("OLD");
    // The status comes as the answer to an event report and not to a login, which shows that the
    // rule holds for more than the login.
    server.setReply("event", {401, ""});
    vantor::sendCampaignEvent(1, "ad_show");
    ASSERT_TRUE(server.waitForRequests(1));
    // The file is deleted when the reply is handled, some time after the server has received the
    // request.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([this] { return !guidFileExists(); }));
    // The cache is empty too: the next request carries no GUID.
    server.setReply("event", {200, "{}"});
    vantor::sendCampaignEvent(1, "ad_show");
    ASSERT_TRUE(server.waitForRequests(2));
    // A GUID header would come first, so Content-Type at index 0 means that none was sent.
    EXPECT_EQ(server.requestsTo("event").at(1).headersWithoutHost()[0], "Content-Type:application/json");
}

// Plain http to another host is refused, though SetUp's loopback address is accepted; https to the
// same host is fine.
TEST_F(VantorAdTest, UntrustedBaseUrlIsRefusedAndTheClientStaysOffline) {
    EXPECT_FALSE(vantor::setCampaignBaseUrl("http://campaigns.example.org/"));
    EXPECT_TRUE(logs.contains("campaign server URL refused"));
    side->setResult("getAdjustId", std::string("ad-1"));
    vantor::VantorAd::loadAndShow();
    // No pumping is needed: after the refusal the login fails within the call instead of going to
    // the address set before.
    EXPECT_TRUE(logs.contains("login failed"));
    EXPECT_TRUE(vantor::setCampaignBaseUrl("https://campaigns.example.org/"));
}

TEST(CampaignRecords, ReadTolerantly) {
    vantor::CampaignInfo c;
    c.id = 5;
    c.title = "keep";
    c.actions = {{"old", ""}};
    // Mistyped members keep what the record had, so id and title stay. The action list is replaced
    // as a whole: "old" goes, and each element makes one entry, even the bare 7, which gives an
    // empty action.
    vantor::from_json(json::parse(R"({"id":"x","title":3,"description":"new","actions":[{"name":"A"},7,{"link":1}]})"), c);
    EXPECT_EQ(c.id, 5);
    EXPECT_EQ(c.title, "keep");
    EXPECT_EQ(c.description, "new");
    ASSERT_EQ(c.actions.size(), 3u);
    EXPECT_EQ(c.actions[0].name, "A");
    EXPECT_EQ(c.actions[1].name, "");
    EXPECT_EQ(c.actions[2].link, "");
    // A float with a whole value is accepted as an id, while an "actions" that is not an array
    // leaves the three entries alone.
    vantor::from_json(json::parse(R"({"id":12.0,"actions":"none"})"), c);
    EXPECT_EQ(c.id, 12);
    EXPECT_EQ(c.actions.size(), 3u);
    // A reply that is not an object changes nothing.
    vantor::from_json(json::parse("[1]"), c);
    EXPECT_EQ(c.id, 12);
    // Ids no 32-bit int holds are refused rather than cast (undefined for a float).
    for (const char* reply : {R"({"id":1e300})", R"({"id":-1e300})", R"({"id":4294967297})", R"({"id":2147483648.0})"}) {
        // The last two lie just outside the range: 4294967297 is 2^32 + 1 and would wrap to 1 if
        // it were cut to 32 bits, and 2147483648.0 is one more than the largest int.
        vantor::from_json(json::parse(reply), c);
        EXPECT_EQ(c.id, 12) << reply;
    }
    vantor::from_json(json::parse(R"({"id":-2147483648})"), c);
    // The smallest int is still accepted. It is written as a subtraction because 2147483648 on its
    // own does not fit an int, so the minus sign would apply to a wider type.
    EXPECT_EQ(c.id, -2147483647 - 1);
    EXPECT_EQ(vantor::getPlatform(), 1);
}

}  // namespace
