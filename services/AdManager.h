// The one place through which the game shows ads: the banner, two interstitials with their
// frequency rules and four rewarded videos with their rewards, analytics and listeners. The Java
// side loads and displays the ads and reports back through the ad provider's entry points.
#pragma once

#include <ctime>
#include <vector>

#include "services/AdProviderCallbacks.h"

enum kAdUnit : int {
    kAdUnitEnterGame = 0,      // interstitial on entering a game
    kAdUnitGameDone = 1,       // interstitial after a won game
    kAdUnitRevive = 2,         // revive video
    kAdUnitGemsShortage = 3,   // diamonds-shortage video
    kAdUnitHint = 4,           // one-hint video
    kAdUnitHint3 = 5,          // three-hints video
};

// Told which reward was earned. Never deleted through this interface.
class AdListener {
public:
    virtual void onRewardReceived(kAdUnit unit) = 0;

protected:
    ~AdListener() = default;
};

class AdManager : public plumo::AdProviderHandler {
public:
    // The instance of the process, created on first use and never destroyed.
    static AdManager* shared();

    // Ads are on unless the player turned them off (the hint-credit record's "ad"). Also
    // publishes the answer for the Java side's questions from other threads.
    bool isEnabled() const;
    bool isReady(kAdUnit unit) const;

    // Shows the banner when ads are on.
    void showBanner();
    // Hides the banner, also when ads are off.
    void hideBanner();
    bool isBannerShowing() const { return bannerShowing; }
    // The banner's height in design points while ads are on, else 0.
    float getBannerHeight() const;

    // Rewarded units always start the rewarded flow; interstitials show only when ads are on and
    // the frequency rules let them.
    void show(kAdUnit unit);
    // The interstitial branch of show alone.
    void showInterstial(kAdUnit unit);
    // The request step of a rewarded video.
    void showRewardAd(kAdUnit unit);
    // True when this interstitial is to be skipped now.
    bool freqCtrl(kAdUnit unit) const;
    int getFirstInterstitialLevel() const;
    int getEnterAdInterval() const;
    int getDoneAdInterval() const;

    // What the Java ad provider reports.
    void onRewardAdStarted() override;
    void onRewardAdShowing() override;
    void onRewardAdCompleted() override;
    void onRewardAdClosed() override;
    void onRewardAdFailed() override;
    void onInterstitialShowing() override;
    bool isAdEnabled() override { return isEnabled(); }

    // Pays the native part of a reward.
    void sendReward(kAdUnit unit);
    // Tells every listener, in registration order, the reward of the current unit.
    void notifyListeners();
    void addListener(AdListener* listener);
    // Removes the first occurrence; a pointer not in the list is ignored.
    void removeListener(AdListener* listener);

    // App moments: launch and return publish whether ads are on (isEnabled); nothing else.
    void onLaunch() { isEnabled(); }
    void onForeground() { isEnabled(); }
    void onBackground() {}

    // When the last interstitial or rewarded video started showing.
    time_t lastAdTime = 0;
    // The unit of the rewarded video in progress.
    int unit = 0;
    // The viewer finished the current rewarded video.
    bool rewardEarned = false;
    // The banner was last shown and not hidden since.
    bool bannerShowing = false;
    // Not owned; the same pointer may stand twice.
    std::vector<AdListener*> listeners;

private:
    // Follows the "ad" flag: each change of it publishes the answer again.
    AdManager();
};

// The shared manager's banner flag.
bool isBannerShowing();
// Creates a reward dialog for n credits and keeps it, releasing one kept before; keeps nothing
// when creation fails.
void preloadRewardDialog(int n);
// Releases the kept reward dialog, if any.
void releaseRewardDialog();
// Puts the kept reward dialog on screen, as the reward of the diamonds-shortage video does.
void showRewardDialog();
