// The ad provider's entry points: each hands its call to the installed handler on the main thread.
#include "services/AdProviderCallbacks.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/AdManager.h"

namespace plumo {
namespace {

AdProviderHandler* installed = nullptr;

// The main thread's last answer to isAdEnabled: -1 none yet, 0 off, 1 on.
std::atomic<int> publishedAnswer{-1};

// Runs one callback on the main thread: at once when already there, else at the next drain. The
// handler is looked up when the call runs, so one installed meanwhile still gets it.
void deliver(void (AdProviderHandler::*callback)()) {
    auto run = [callback] {
        AdProviderHandler* h = installed ? installed : AdManager::shared();
        (h->*callback)();
    };
    if (engine::MainThreadQueue::isMainThread()) {
        run();
    } else {
        engine::MainThreadQueue::shared().post(run);
    }
}

bool answerAdEnabled() {
    bool on = installed ? installed->isAdEnabled() : AdManager::shared()->isEnabled();
    publishAdEnabled(on);
    return on;
}

}  // namespace

void publishAdEnabled(bool enabled) { publishedAnswer.store(enabled ? 1 : 0, std::memory_order_release); }

bool publishedAdEnabled() { return publishedAnswer.load(std::memory_order_acquire) == 1; }

void setAdProviderHandler(AdProviderHandler* handler) { installed = handler; }

AdProviderHandler* getAdProviderHandler() { return installed; }

}  // namespace plumo

using plumo::AdProviderHandler;

extern "C" {

void Java_com_quelvix_ad_AdProvider_onRewardAdStarted(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onRewardAdStarted);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdShowing(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onRewardAdShowing);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onRewardAdCompleted);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdClosed(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onRewardAdClosed);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdFailed(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onRewardAdFailed);
}

void Java_com_quelvix_ad_AdProvider_onInterstitialShowing(JNIEnv*, jclass) {
    plumo::deliver(&AdProviderHandler::onInterstitialShowing);
}

jboolean Java_com_quelvix_plumo_Plumo_isAdEnabled(JNIEnv*, jclass) {
    if (engine::MainThreadQueue::isMainThread()) return plumo::answerAdEnabled() ? JNI_TRUE : JNI_FALSE;
    // Another thread asks: it gets the main thread's published answer at once. Waiting for the
    // main thread would stall the caller, and guessing would show ads to a player who turned
    // them off.
    return plumo::publishedAdEnabled() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
