// The ad provider's entry points: each hands its call to the installed handler on the main thread.
#include "services/AdProviderCallbacks.h"

#include <chrono>
#include <future>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/AdsSwitch.h"

namespace plumo {
namespace {

AdProviderHandler* installed = nullptr;

// How long a Java thread waits for the main thread to answer isAdEnabled.
constexpr auto kAnswerWait = std::chrono::seconds(2);

// Runs one callback on the main thread: at once when already there, else at the next drain. The
// handler is looked up when the call runs, so one installed meanwhile still gets it.
void deliver(const char* name, void (AdProviderHandler::*callback)()) {
    auto run = [name, callback] {
        if (AdProviderHandler* h = installed) {
            (h->*callback)();
        } else {
            engine::logTag("ads", "%s arrived with no ads manager to take it", name);
        }
    };
    if (engine::MainThreadQueue::isMainThread()) {
        run();
    } else {
        engine::MainThreadQueue::shared().post(run);
    }
}

bool answerAdEnabled() {
    // Without the ads manager the answer is its own test, the ads switch.
    return installed ? installed->isAdEnabled() : adsAreOn();
}

}  // namespace

void setAdProviderHandler(AdProviderHandler* handler) { installed = handler; }

AdProviderHandler* getAdProviderHandler() { return installed; }

}  // namespace plumo

using plumo::AdProviderHandler;

extern "C" {

void Java_com_quelvix_ad_AdProvider_onRewardAdStarted(JNIEnv*, jclass) {
    plumo::deliver("onRewardAdStarted", &AdProviderHandler::onRewardAdStarted);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdShowing(JNIEnv*, jclass) {
    plumo::deliver("onRewardAdShowing", &AdProviderHandler::onRewardAdShowing);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(JNIEnv*, jclass) {
    plumo::deliver("onRewardAdCompleted", &AdProviderHandler::onRewardAdCompleted);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdClosed(JNIEnv*, jclass) {
    plumo::deliver("onRewardAdClosed", &AdProviderHandler::onRewardAdClosed);
}

void Java_com_quelvix_ad_AdProvider_onRewardAdFailed(JNIEnv*, jclass) {
    plumo::deliver("onRewardAdFailed", &AdProviderHandler::onRewardAdFailed);
}

void Java_com_quelvix_ad_AdProvider_onInterstitialShowing(JNIEnv*, jclass) {
    plumo::deliver("onInterstitialShowing", &AdProviderHandler::onInterstitialShowing);
}

jboolean Java_com_quelvix_plumo_Plumo_isAdEnabled(JNIEnv*, jclass) {
    if (engine::MainThreadQueue::isMainThread()) return plumo::answerAdEnabled() ? JNI_TRUE : JNI_FALSE;
    // Another thread asks: the main thread answers, and the caller waits for it. A main thread that
    // does not drain in time leaves the default answer, ads on.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    engine::MainThreadQueue::shared().post([answer] { answer->set_value(plumo::answerAdEnabled()); });
    if (result.wait_for(plumo::kAnswerWait) != std::future_status::ready) {
        engine::logTag("ads", "isAdEnabled: the main thread did not answer in time, ads on");
        return JNI_TRUE;
    }
    return result.get() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
