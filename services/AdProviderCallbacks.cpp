// The ad provider's entry points: each hands its call to the installed handler on the main thread.
#include "services/AdProviderCallbacks.h"

#include <chrono>
#include <future>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/AdManager.h"

namespace plumo {
namespace {

AdProviderHandler* installed = nullptr;

// How long a Java thread waits for the main thread to answer isAdEnabled.
constexpr auto kAnswerWait = std::chrono::seconds(2);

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
    return installed ? installed->isAdEnabled() : AdManager::shared()->isEnabled();
}

}  // namespace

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
