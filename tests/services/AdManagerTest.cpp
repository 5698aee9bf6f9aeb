// The ads manager: interstitial frequency rules, the rewarded flow with its events, credits,
// reward dialog and listeners, the banner and the failure toast.
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "model/CoinManager.h"
#include "services/AdManagerHooks.h"
#include "services/AdsSwitch.h"
#include "services/ViewScale.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::JavaValue;

// Drives the shared ads manager through the calls the Java side makes and checks what comes out:
// Java calls, events, credits, overlay changes, toasts and reward dialogs. A rewarded video runs
// from show() or showRewardAd() through the started, showing and completed callbacks to closed or
// failed; the reward is handed out at closed, and only if completed came before. ConfigSide
// records the Java calls and answers the frequency settings, while the hooks write into the
// fixture's lists. The manager, its hooks and the coins are shared by the tests, so SetUp() and
// TearDown() both reset the manager.
constexpr int64_t kStartMillis = 1'700'000'000'000;

// Stands in for the reward dialog and counts its live instances, so a test can tell whether a
// reference still holds one after the manager has let go.
struct FakeDialog : engine::Node {
    static inline int alive = 0;
    int credits;
    explicit FakeDialog(int n) : credits(n) { ++alive; }
    ~FakeDialog() override { --alive; }
};

struct Listener : AdListener {
    void onRewardReceived(kAdUnit unit) override { seen.push_back(unit); }
    std::vector<int> seen;
};

class AdManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        reset();
        // Far from 0, so that the lastAdTime of 0 set by reset() lies much longer ago than the
        // intervals used in these tests.
        clock.setMillis(kStartMillis);
        side->setResult("isAdReady", true);
        auto& hooks = adManagerHooks();
        hooks.totalDoneCount = [this] { return solved; };
        hooks.showLoading = [this] { overlay.push_back("show"); };
        hooks.dismissLoading = [this] { overlay.push_back("dismiss"); };
        hooks.showToast = [this](const std::string& t) { toasts.push_back(t); };
        hooks.createRewardDialog = [](int n) -> engine::Node* {
            auto* d = new FakeDialog(n);
            d->init();
            // The hook hands out an autoreleased node: whoever wants to keep it must retain it,
            // and the release pool holds a reference of its own until it is drained.
            d->autorelease();
            return d;
        };
        creditsAtStart = CoinManager::shared()->getCount();
    }
    // Counted as a difference, because the shared coin count need not be 0 when a test begins.
    int credits() const { return CoinManager::shared()->getCount() - creditsAtStart; }
    // The reward dialogs on a scene, in order.
    static std::vector<FakeDialog*> dialogsOn(engine::Node* scene) {
        std::vector<FakeDialog*> out;
        if (!scene) return out;
        for (auto* child : scene->getChildren())
            if (auto* d = dynamic_cast<FakeDialog*>(child)) {
                EXPECT_EQ(d->getLocalZOrder(), 500);
                out.push_back(d);
            }
        return out;
    }
    void TearDown() override {
        reset();
        // The hooks capture this, so they must not outlive the fixture.
        adManagerHooks() = AdManagerHooks();
        setAdsOffFlagSource(nullptr);
        EngineTest::TearDown();
    }
    // Brings the singleton back to the state of a fresh launch. The listener list holds plain
    // pointers to objects local to a test, and a kept dialog would spoil the live count of the
    // next one, so both have to go.
    static void reset() {
        AdManager* m = AdManager::shared();
        m->lastAdTime = 0;
        m->unit = 0;
        m->rewardEarned = false;
        m->bannerShowing = false;
        m->listeners.clear();
        releaseRewardDialog();
    }
    // Sets the three frequency values: how many puzzles must be solved before the first
    // interstitial, then the waiting time in seconds for entering a game and for finishing one.
    void config(int first, int enter, int done) {
        configValues = {{"first_interstitial", first}, {"enter_ad_interval", enter}, {"done_ad_interval", done}};
    }
    // Answers getIntConfig by key from configValues.
    struct ConfigSide : testing_support::RecordingJavaSide {
        std::map<std::string, int>* values;
        std::optional<JavaValue> callStatic(const std::string& c, const std::string& m, const std::string& s,
                                            const std::vector<JavaValue>& a) override {
            // The base class runs first so that the call is still recorded; only its answer is
            // replaced. A key that is not in the map reads as 0.
            auto r = RecordingJavaSide::callStatic(c, m, s, a);
            if (m == "getIntConfig") return JavaValue(int32_t((*values)[std::get<std::string>(a[0])]));
            return r;
        }
    };
    int showAdCalls(int unit) {
        int n = 0;
        for (const auto& c : side->callsTo("showAd"))
            if (c.args[0] == JavaValue(int32_t(unit))) ++n;
        return n;
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& c : side->callsTo("onEvent")) out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }

    // The order of these members matters. side points into configValues, previous takes the Java
    // side that setJavaSide() replaced, and restore uses previous. As members are destroyed in
    // reverse, the harness goes first, then the old Java side is put back while previous still
    // exists.
    std::map<std::string, int> configValues;
    std::shared_ptr<ConfigSide> side = [this] {
        auto s = std::make_shared<ConfigSide>();
        s->values = &configValues;
        return s;
    }();
    std::shared_ptr<engine::JavaSide> previous = engine::JavaCall::setJavaSide(side);
    struct Restore {
        std::shared_ptr<engine::JavaSide>* p;
        ~Restore() { engine::JavaCall::setJavaSide(*p); }
    } restore{&previous};
    testing_support::SceneHarness harness;
    engine::TestClock& clock = harness.clock();
    int solved = 0;
    int creditsAtStart = 0;
    std::vector<std::string> overlay;
    std::vector<std::string> toasts;
    AdManager& ads = *AdManager::shared();
};

TEST_F(AdManagerTest, NoInterstitialBeforeTheFirstLevelIsReached) {
    config(3, 60, 60);
    solved = 2;
    // With 2 puzzles solved and a threshold of 3 neither unit may show; at exactly 3 the threshold
    // is met.
    ads.show(kAdUnitEnterGame);
    ads.show(kAdUnitGameDone);
    EXPECT_EQ(showAdCalls(0) + showAdCalls(1), 0);
    solved = 3;
    ads.show(kAdUnitEnterGame);
    EXPECT_EQ(showAdCalls(0), 1);
}

TEST_F(AdManagerTest, EnterIntervalCountsFromTheLastAdThatStartedShowing) {
    config(3, 60, 0);
    solved = 3;
    ads.show(kAdUnitEnterGame);  // the first one after launch is not held back
    // The interval starts here, when the ad is on screen, and not at the request. 59 seconds later
    // the next one is held back, at 60 it passes.
    ads.onInterstitialShowing();
    clock.advanceSeconds(59);
    ads.show(kAdUnitEnterGame);
    EXPECT_EQ(showAdCalls(0), 1);
    clock.advanceSeconds(1);
    ads.show(kAdUnitEnterGame);
    EXPECT_EQ(showAdCalls(0), 2);
    // A rewarded video that starts postpones the next interstitial too.
    ads.show(kAdUnitHint);
    ads.onRewardAdStarted();
    // The interstitial requested just before never reported showing, so by that count 90 seconds
    // would have passed. It is the start of the video, 30 seconds ago, that holds this request
    // back.
    clock.advanceSeconds(30);
    ads.show(kAdUnitEnterGame);
    EXPECT_EQ(showAdCalls(0), 2);
}

// A done interval of -1 switches the unit off, while 0 means no waiting: three requests at the
// same clock time all pass. The event belongs to onInterstitialShowing(), so the refused request
// leaves none.
TEST_F(AdManagerTest, DoneIntervalOfMinusOneNeverShowsAndZeroAlwaysShows) {
    solved = 10;
    config(0, 0, -1);
    ads.show(kAdUnitGameDone);
    EXPECT_EQ(showAdCalls(1), 0);
    config(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        ads.show(kAdUnitGameDone);
        ads.onInterstitialShowing();
    }
    EXPECT_EQ(showAdCalls(1), 3);
    EXPECT_EQ(events(), std::vector<std::string>(3, "Ad_total_interstitial_show"));
}

TEST_F(AdManagerTest, MissingConfigurationLetsEveryInterstitialThrough) {
    auto plain = std::make_shared<testing_support::RecordingJavaSide>();
    plain->setMissing("getIntConfig");
    engine::JavaCall::setJavaSide(plain);
    // freqCtrl() returns true to hold an ad back. With no setting to read it returns false, even
    // though solved is still 0.
    EXPECT_FALSE(ads.freqCtrl(kAdUnitEnterGame));
    EXPECT_FALSE(ads.freqCtrl(kAdUnitGameDone));
    engine::JavaCall::setJavaSide(side);
}

TEST_F(AdManagerTest, AdsOffStopBannerAndInterstitialsButNotRewardedVideos) {
    config(0, 0, 0);
    setAdsOffFlagSource([] { return true; });
    ads.showBanner();
    EXPECT_FALSE(ads.isBannerShowing());
    EXPECT_TRUE(side->callsTo("showBannerAd").empty());
    // Hiding still reaches Java while ads are off, so a banner already on screen can be taken
    // down.
    ads.hideBanner();
    EXPECT_EQ(side->callsTo("hideBannerAd").size(), 1u);
    EXPECT_EQ(ads.getBannerHeight(), 0.0f);
    ads.show(kAdUnitEnterGame);
    EXPECT_EQ(showAdCalls(0), 0);

    Listener listener;
    ads.addListener(&listener);
    ads.show(kAdUnitRevive);
    EXPECT_EQ(showAdCalls(2), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Ad_revive_video_click", "Ad_rewarded_video_click"}));
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    EXPECT_EQ(listener.seen, std::vector<int>{kAdUnitRevive});
}

TEST_F(AdManagerTest, BannerFollowsTheLastShowOrHide) {
    side->setResult("getBannerHeight", int32_t{150});
    plumo::setViewScaleYSource([] { return 1.5f; });
    ads.showBanner();
    EXPECT_TRUE(isBannerShowing());
    // Java reports the height in its own pixels, and the manager divides by the vertical view
    // scale: 150 / 1.5 = 100.
    EXPECT_FLOAT_EQ(ads.getBannerHeight(), 100.0f);
    ads.hideBanner();
    EXPECT_FALSE(isBannerShowing());
    plumo::setViewScaleYSource(nullptr);
}

TEST_F(AdManagerTest, EachStepSendsTheUnitsEventThenTheGenericOne) {
    struct Case {
        int unit;
        std::vector<std::string> names;
    };
    // Each pair is the unit's own event followed by the one common to rewarded videos. Completed
    // and closed together yield a single end pair. Unit 7 has no events of its own and sends only
    // the common ones.
    const std::vector<Case> cases = {
        {2, {"Ad_revive_video_click", "Ad_rewarded_video_click", "Ad_revive_video_show", "Ad_rewarded_video_show",
             "Ad_revive_video_showing", "Ad_rewarded_video_showing", "Ad_revive_video_end", "Ad_rewarded_video_end"}},
        {3, {"Ad_gems_shortage_video_click", "Ad_rewarded_video_click", "Ad_gems_shortage_video_show",
             "Ad_rewarded_video_show", "Ad_gems_shortage_video_showing", "Ad_rewarded_video_showing",
             "Ad_gems_shortage_video_end", "Ad_rewarded_video_end"}},
        {4, {"Ad_hint_video_click", "Ad_rewarded_video_click", "Ad_hint_video_show", "Ad_rewarded_video_show",
             "Ad_hint_video_showing", "Ad_rewarded_video_showing", "Ad_hint_video_end", "Ad_rewarded_video_end"}},
        {5, {"Ad_hint3_video_click", "Ad_rewarded_video_click", "Ad_hint3_video_show", "Ad_rewarded_video_show",
             "Ad_hint3_video_showing", "Ad_rewarded_video_showing", "Ad_hint_video_end", "Ad_rewarded_video_end"}},
        {7, {"Ad_rewarded_video_click", "Ad_rewarded_video_show", "Ad_rewarded_video_showing",
             "Ad_rewarded_video_end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // Drops the calls of the previous unit, since events() reads all that were recorded.
        side->clear();
        ads.showRewardAd(static_cast<kAdUnit>(c.unit));
        ads.onRewardAdStarted();
        ads.onRewardAdShowing();
        ads.onRewardAdCompleted();
        ads.onRewardAdClosed();
        EXPECT_EQ(events(), c.names);
        // Events go by name only and reach attribution through the routing.
        for (const auto& call : side->callsTo("onEvent")) EXPECT_EQ(call.signature, "(Ljava/lang/String;)V");
    }
}

TEST_F(AdManagerTest, CreditsArePaidOncePerEarnedVideo) {
    struct Case {
        int unit;
        std::vector<std::string> steps;
        int credits;
    };
    // A hint video pays 1 and the hint3 video 3, once per video however often completed or closed
    // is repeated. Closing without completing pays nothing, nor does a failure after completing,
    // because the payment waits for closed. Revive pays no credits; its reward goes through the
    // listeners.
    const std::vector<Case> cases = {
        {kAdUnitHint, {"completed", "closed"}, 1},
        {kAdUnitHint3, {"completed", "closed"}, 3},
        {kAdUnitHint, {"closed"}, 0},
        {kAdUnitHint3, {"completed", "completed", "closed"}, 3},
        {kAdUnitHint, {"completed", "closed", "closed"}, 1},
        {kAdUnitHint, {"completed", "failed"}, 0},
        {kAdUnitRevive, {"completed", "closed"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.steps) + " unit " + std::to_string(c.unit));
        // The coins add up over the cases, so each case needs its own starting count.
        creditsAtStart = CoinManager::shared()->getCount();
        ads.showRewardAd(static_cast<kAdUnit>(c.unit));
        for (const auto& s : c.steps) {
            if (s == "completed") ads.onRewardAdCompleted();
            if (s == "closed") ads.onRewardAdClosed();
            if (s == "failed") ads.onRewardAdFailed();
        }
        EXPECT_EQ(credits(), c.credits);
    }
}

// Listeners are called only for an earned video, once per registration. a is added twice and so
// hears unit 5 twice, b once. Removing a listener that was not added changes nothing.
TEST_F(AdManagerTest, ListenersHearTheEarnedUnitInOrder) {
    Listener a, b;
    ads.addListener(&a);
    ads.addListener(&b);
    ads.addListener(&a);
    ads.showRewardAd(kAdUnitHint3);
    ads.onRewardAdClosed();
    EXPECT_TRUE(a.seen.empty());
    ads.showRewardAd(kAdUnitHint3);
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    EXPECT_EQ(a.seen, (std::vector<int>{5, 5}));
    EXPECT_EQ(b.seen, (std::vector<int>{5}));
    // Removing a pointer registered twice removes only its first entry.
    ads.removeListener(&a);
    EXPECT_EQ(ads.listeners, (std::vector<AdListener*>{&b, &a}));
    Listener stranger;
    ads.removeListener(&stranger);
    EXPECT_EQ(ads.listeners.size(), 2u);
}

TEST_F(AdManagerTest, LoadingOverlayWhileTheVideoIsNotReady) {
    ads.showRewardAd(kAdUnitHint);
    EXPECT_TRUE(overlay.empty());
    side->setResult("isAdReady", false);
    ads.showRewardAd(kAdUnitHint);
    EXPECT_EQ(overlay, std::vector<std::string>{"show"});
    // Each of these three callbacks dismisses the overlay without asking whether it is up, so the
    // list gains three entries. The dismissLoading hook has to cope with repeated calls.
    ads.onRewardAdStarted();
    ads.onRewardAdClosed();
    ads.onRewardAdFailed();
    EXPECT_EQ(overlay, (std::vector<std::string>{"show", "dismiss", "dismiss", "dismiss"}));
    // Asked before it showed, so the overlay came before the Java call.
    EXPECT_EQ(showAdCalls(4), 2);
}

TEST_F(AdManagerTest, GemsShortageRewardPutsTheKeptDialogOnTheRunningScene) {
    engine::Scene* scene = harness.runScene();
    ads.show(kAdUnitGemsShortage);
    // The dialog is built when the video is requested and kept by the manager until the reward is
    // due.
    EXPECT_EQ(FakeDialog::alive, 1);
    ads.onRewardAdStarted();
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    auto dialogs = dialogsOn(scene);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->credits, 10);
    // The scene now owns the dialog; the manager holds it no longer.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(dialogs[0]->getReferenceCount(), 1u);
    // The dialog adds the credits when the player collects them.
    EXPECT_EQ(credits(), 0);
}

TEST_F(AdManagerTest, GemsShortageRewardDuringATransitionGoesOnTheIncomingScene) {
    engine::Scene* outgoing = harness.runScene();
    engine::Scene* incoming = engine::Scene::create();
    engine::Director::shared().replaceScene(engine::TransitionScene::create(1.0f, incoming));
    // One frame makes the transition the running scene, long before its second is over. A dialog
    // added to the transition itself would not belong to the scene that stays, so it has to go on
    // the incoming one.
    harness.stepFrame();
    ASSERT_NE(dynamic_cast<engine::TransitionScene*>(engine::Director::shared().getRunningScene()), nullptr);
    ads.show(kAdUnitGemsShortage);
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    EXPECT_EQ(dialogsOn(incoming).size(), 1u);
    EXPECT_TRUE(dialogsOn(outgoing).empty());
}

TEST_F(AdManagerTest, GemsShortageDialogIsDroppedWithoutASceneOrOnFailure) {
    ads.show(kAdUnitGemsShortage);
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    // Until the pool is drained its reference keeps the dialog alive, even though the manager has
    // dropped it.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(FakeDialog::alive, 0);

    engine::Scene* scene = harness.runScene();
    ads.show(kAdUnitGemsShortage);
    // After this only the manager's reference is left. The failure below must therefore destroy
    // the dialog at once, without another drain.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(FakeDialog::alive, 1);
    ads.onRewardAdFailed();
    EXPECT_EQ(FakeDialog::alive, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Failed to play AD, please try later"});
    EXPECT_EQ(credits(), 0);
    EXPECT_TRUE(dialogsOn(scene).empty());
}

TEST_F(AdManagerTest, PreloadingReplacesTheKeptDialogAndFailureKeepsNone) {
    engine::Scene* scene = harness.runScene();
    preloadRewardDialog(10);
    // The manager keeps one dialog at most, so the second preload releases the first.
    preloadRewardDialog(20);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(FakeDialog::alive, 1);
    // When the hook returns null, the dialog kept before is released all the same, and
    // showRewardDialog() then has nothing to add.
    adManagerHooks().createRewardDialog = [](int) -> engine::Node* { return nullptr; };
    preloadRewardDialog(10);
    EXPECT_EQ(FakeDialog::alive, 0);
    showRewardDialog();
    EXPECT_TRUE(dialogsOn(scene).empty());
}

TEST_F(AdManagerTest, CallbacksWithoutARequestUseTheCurrentState) {
    // Sets the unit directly, with no request before it. The callbacks go by the unit field alone,
    // so the credit is paid and the end events are sent as usual.
    ads.unit = kAdUnitHint;
    ads.onRewardAdCompleted();
    ads.onRewardAdClosed();
    EXPECT_EQ(credits(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Ad_hint_video_end", "Ad_rewarded_video_end"}));
}

TEST_F(AdManagerTest, WithoutHooksTheFrameworksLoadingOverlayIsUsed) {
    engine::Scene* scene = harness.runScene();
    adManagerHooks().showLoading = nullptr;
    adManagerHooks().dismissLoading = nullptr;
    adManagerHooks().showToast = nullptr;
    side->setResult("isAdReady", false);
    ads.showRewardAd(kAdUnitRevive);
    // With the hooks empty the overlay is a child of the running scene, found by its tag 999.
    EXPECT_NE(scene->getChildByTag(999), nullptr);
    ads.onRewardAdFailed();
    // Gives the overlay time to leave the scene before the lookup is repeated.
    harness.advance(0.5);
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
}

}  // namespace
