// The ads manager: frequency control of interstitials and the rewarded-video flow.
#include "services/AdManager.h"

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/LoadingLayer.h"
#include "framework/Strings.h"
#include "framework/Toast.h"
#include "model/CoinManager.h"
#include "model/PlaybackSandbox.h"
#include "model/PuzzleStore.h"
#include "services/AdManagerHooks.h"
#include "services/AdsSwitch.h"
#include "services/BannerSpace.h"
#include "services/Plumo.h"
#include "services/Stats.h"

namespace {

// Dialogs sit at this local z-order on the running scene.
constexpr int kDialogZOrder = 500;

// Holds the reference that keeps a preloaded dialog alive while the video plays, since the hook
// hands it over autoreleased. It is empty before the first preload, and again once the dialog is
// shown or released.
engine::RefPtr<engine::Node>& keptRewardDialog() {
    static engine::RefPtr<engine::Node> dialog;
    return dialog;
}

// The unit's own event name part ("revive" in "Ad_revive_video_click"), null outside 2 to 5.
const char* kindWord(int unit) {
    switch (unit) {
        case kAdUnitRevive: return "revive";
        case kAdUnitGemsShortage: return "gems_shortage";
        case kAdUnitHint: return "hint";
        case kAdUnitHint3: return "hint3";
        default: return nullptr;
    }
}

// Sends the unit's own event of a step and then the generic one.
void sendStepEvents(int unit, const char* step) {
    // Unit 5 at step "end" sends "Ad_hint_video_end" and then "Ad_rewarded_video_end"; a unit
    // without a word of its own sends just the generic event.
    const char* kind = kindWord(unit);
    // The three-hints video has no end event of its own; it shares the one-hint name.
    if (unit == kAdUnitHint3 && std::string(step) == "end") kind = "hint";
    if (kind) Stats::onEvent(std::string("Ad_") + kind + "_video_" + step);
    Stats::onEvent(std::string("Ad_rewarded_video_") + step);
}

void showLoading() {
    if (auto& f = adManagerHooks().showLoading)
        f();
    else
        LoadingLayer::show();
}

void dismissLoading() {
    if (auto& f = adManagerHooks().dismissLoading)
        f();
    else
        LoadingLayer::dismiss();
}

}  // namespace

AdManagerHooks& adManagerHooks() {
    static AdManagerHooks hooks;
    return hooks;
}

AdManager* AdManager::shared() {
    static AdManager* instance = new AdManager();
    return instance;
}

AdManager::AdManager() {
    // Runs when a flag is stored, not here, so shared() then returns the finished instance.
    // isEnabled() is called for its publishing; the result is dropped.
    CoinManager::flagStoredHook() = [](const std::string& key) {
        if (key == "ad") AdManager::shared()->isEnabled();
    };
}

bool AdManager::isEnabled() const {
    bool on = adsAreOn();
    plumo::publishAdEnabled(on);
    return on;
}

bool AdManager::isReady(kAdUnit u) const { return plumo::isAdReady(u); }

void AdManager::showBanner() {
    // No ad is shown over a game played back from a recording.
    if (PlaybackSandbox::isOn()) return;
    if (!isEnabled()) return;
    plumo::showBanner();
    // Records the request made to the Java side, not a report that the banner appeared.
    bannerShowing = true;
}

void AdManager::hideBanner() {
    plumo::hideBanner();
    bannerShowing = false;
}

float AdManager::getBannerHeight() const { return getBannerAdHeight(); }

void AdManager::show(kAdUnit u) {
    if (PlaybackSandbox::isOn()) return;
    // The split rests on the enum's order: 0 and 1 are interstitials, 2 and above start the
    // rewarded flow. A new interstitial numbered above 1 would land in the wrong branch.
    if (u > kAdUnitGameDone) {
        showRewardAd(u);
        return;
    }
    showInterstial(u);
}

void AdManager::showInterstial(kAdUnit u) {
    // lastAdTime stays as it is here; it moves when the Java side reports the ad on screen, so a
    // request that shows nothing does not start the interval.
    if (isEnabled() && !freqCtrl(u)) plumo::showAd(u);
}

bool AdManager::freqCtrl(kAdUnit u) const {
    const auto& doneCount = adManagerHooks().totalDoneCount;
    int solved = doneCount ? doneCount() : PuzzleStore::shared()->getTotalDoneCount();
    // With first_interstitial at 5, a player with 4 solved puzzles is skipped and one with 5 goes
    // on to the interval check.
    if (solved < getFirstInterstitialLevel()) return true;
    if (u != kAdUnitEnterGame && u != kAdUnitGameDone) return false;
    int interval = u == kAdUnitGameDone ? getDoneAdInterval() : getEnterAdInterval();
    // A negative interval turns this interstitial off altogether, while 0 means no waiting time.
    if (interval < 0) return true;
    if (interval == 0) return false;
    // Seconds since the last ad of either kind, as rewarded videos set lastAdTime too. With an
    // interval of 60, an ad 45 seconds ago skips this one and an ad 60 seconds ago lets it
    // through. The initial 0 lies so far back that an ordinary interval does not hold back the
    // first ad.
    return difftime(engine::now(), lastAdTime) < interval;
}

int AdManager::getFirstInterstitialLevel() const { return plumo::getIntConfig("first_interstitial"); }

int AdManager::getEnterAdInterval() const { return plumo::getIntConfig("enter_ad_interval"); }

int AdManager::getDoneAdInterval() const { return plumo::getIntConfig("done_ad_interval"); }

void AdManager::showRewardAd(kAdUnit u) {
    // Cleared at the request, so that a video completed but never reported closed cannot pay out
    // for this one.
    rewardEarned = false;
    // The provider's callbacks carry no unit, so the later steps, the reward and the listeners
    // read it from here.
    unit = u;
    // The overlay covers the wait for a video still loading; the started, closed and failed
    // callbacks each dismiss it.
    if (!plumo::isAdReady(u)) showLoading();
    plumo::showAd(u);
    if (u == kAdUnitGemsShortage) preloadRewardDialog(10);
    sendStepEvents(u, "click");
}

void AdManager::onRewardAdStarted() {
    dismissLoading();
    lastAdTime = engine::now();
    sendStepEvents(unit, "show");
}

void AdManager::onRewardAdShowing() { sendStepEvents(unit, "showing"); }

void AdManager::onRewardAdCompleted() {
    // Completion only marks the reward as earned; it is paid in onRewardAdClosed, so closing early
    // pays nothing.
    rewardEarned = true;
    sendStepEvents(unit, "end");
}

void AdManager::onRewardAdClosed() {
    dismissLoading();
    if (rewardEarned) {
        // Paid before the listeners are told, so they find the credits already added.
        sendReward(static_cast<kAdUnit>(unit));
        notifyListeners();
        // A second close report for the same video pays nothing more.
        rewardEarned = false;
    }
    // Drops the dialog of a video closed before its end. After a payout that showed the dialog,
    // nothing is kept any more and this does nothing.
    releaseRewardDialog();
}

void AdManager::onRewardAdFailed() {
    dismissLoading();
    releaseRewardDialog();
    std::string text = vantor::L_STR("Failed to play AD, please try later");
    if (auto& toast = adManagerHooks().showToast)
        toast(text);
    else
        vantor::Toast::show(text);
}

void AdManager::onInterstitialShowing() {
    lastAdTime = engine::now();
    Stats::onEvent("Ad_total_interstitial_show");
}

void AdManager::sendReward(kAdUnit u) {
    switch (u) {
        case kAdUnitHint3:
            CoinManager::shared()->add(3);
            break;
        case kAdUnitHint:
            CoinManager::shared()->add(1);
            break;
        case kAdUnitGemsShortage:
            showRewardDialog();
            break;
        // The revive video has no native payout; its effect comes from the listeners that
        // onRewardAdClosed tells next.
        default:
            break;
    }
}

void AdManager::notifyListeners() {
    // By index: a listener that breaks the rule and registers meanwhile cannot invalidate the walk.
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->onRewardReceived(static_cast<kAdUnit>(unit));
}

void AdManager::addListener(AdListener* listener) { listeners.push_back(listener); }

void AdManager::removeListener(AdListener* listener) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (*it == listener) {
            // Erasing invalidates the iterator, so the walk ends here; a listener registered twice
            // stays registered once.
            listeners.erase(it);
            return;
        }
    }
}

bool isBannerShowing() { return AdManager::shared()->isBannerShowing(); }

void preloadRewardDialog(int n) {
    const auto& create = adManagerHooks().createRewardDialog;
    keptRewardDialog().reset(create ? create(n) : nullptr);
}

void releaseRewardDialog() { keptRewardDialog().reset(); }

void showRewardDialog() {
    auto& kept = keptRewardDialog();
    engine::Scene* target = engine::Director::shared().getRunningScene();
    // Without a running scene the dialog stays kept, until the caller or the next preload releases
    // it.
    if (!kept || !target) return;
    // While a transition runs, the dialog belongs on the scene it leads to.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(target)) target = transition->getInScene();
    if (!target) return;
    // Added to the scene before the kept reference goes; the other way round, the dialog could be
    // destroyed before the scene has it.
    target->addChild(kept.get(), kDialogZOrder);
    kept.reset();
}
