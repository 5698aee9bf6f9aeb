// The native entry points that the Java ad provider calls back, and the handler behind them (the
// shared ads manager unless another is installed). Calls that arrive off the main thread are moved
// onto it first; the question whether ads are on is answered there from published state.
#pragma once

#include "engine/platform/Jni.h"

namespace plumo {

// What the entry points forward to, always on the main thread.
class AdProviderHandler {
public:
    // A rewarded video started playing.
    virtual void onRewardAdStarted() = 0;
    // A rewarded video is on screen.
    virtual void onRewardAdShowing() = 0;
    // The viewer watched the rewarded video to its end.
    virtual void onRewardAdCompleted() = 0;
    // The rewarded video was closed.
    virtual void onRewardAdClosed() = 0;
    // The rewarded video could not be loaded or played.
    virtual void onRewardAdFailed() = 0;
    // An interstitial is on screen.
    virtual void onInterstitialShowing() = 0;
    // Whether ads are on, as the Java side asks before showing one.
    virtual bool isAdEnabled() = 0;

protected:
    ~AdProviderHandler() = default;
};

// Publishes whether ads are on, for the questions of the Java side that arrive on other threads;
// the main thread calls it whenever it has worked the answer out. Any thread.
void publishAdEnabled(bool enabled);
// The answer last published; false while none has been (a player who turned ads off is never
// shown one because the main thread has not spoken yet). Any thread.
bool publishedAdEnabled();

// Installs a handler in place of the shared ads manager (not owned); null goes back to the
// manager. Main thread only.
void setAdProviderHandler(AdProviderHandler* handler);
// The handler installed in place of the ads manager, or null.
AdProviderHandler* getAdProviderHandler();

}  // namespace plumo

extern "C" {
// Entry points of com.quelvix.ad.AdProvider.
void Java_com_quelvix_ad_AdProvider_onRewardAdStarted(JNIEnv* env, jclass clazz);
void Java_com_quelvix_ad_AdProvider_onRewardAdShowing(JNIEnv* env, jclass clazz);
void Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(JNIEnv* env, jclass clazz);
void Java_com_quelvix_ad_AdProvider_onRewardAdClosed(JNIEnv* env, jclass clazz);
void Java_com_quelvix_ad_AdProvider_onRewardAdFailed(JNIEnv* env, jclass clazz);
void Java_com_quelvix_ad_AdProvider_onInterstitialShowing(JNIEnv* env, jclass clazz);
// Entry point of com.quelvix.plumo.Plumo: whether ads are on. On the main thread the handler
// answers; on another thread the answer the main thread last published, without waiting.
jboolean Java_com_quelvix_plumo_Plumo_isAdEnabled(JNIEnv* env, jclass clazz);
}
