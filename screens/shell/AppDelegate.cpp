// The application delegate and its sequences.
#include "screens/shell/AppDelegate.h"

#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "framework/Strings.h"
#include "model/PuzzleStore.h"
#include "screens/shell/LaunchRecords.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellTheme.h"
#include "screens/shell/SplashScene.h"
#include "services/AccountStore.h"
#include "services/AdManager.h"
#include "services/Plumo.h"
#include "services/Sounds.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"

namespace {

std::unique_ptr<AppDelegate>& delegateOwner() {
    static std::unique_ptr<AppDelegate> owner;
    return owner;
}

}  // namespace

AppDelegate* appNativeInit(JNIEnv*) {
    engine::logTag("main", "native init");
    // The new delegate exists before the old one goes, and the old one's destructor leaves the
    // platform's instance pointing at the new one.
    delegateOwner().reset(new AppDelegate());
    return delegateOwner().get();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() { engine::Application::setGLContextAttrs(engine::GLContextAttrs()); }

engine::Size AppDelegate::designSizeFor(const engine::Size& frame) {
    float r = frame.width / frame.height;
    if (r < 0.5622189f) return engine::Size(750, 750 / r);
    return engine::Size(1334 * r, 1334);
}

bool AppDelegate::applicationDidFinishLaunching() {
    vantor::loadStrings();
    Stats::onAppLaunch();
    // The host has made the drawing view (named "sudoku") before the launch.
    auto& director = engine::Director::shared();
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolutionSize(designSizeFor(director.getFrameSize()));

    LaunchRecords::onLaunch(engine::now());
    AccountStore::shared()->signInAnonymously([](bool signedIn) {
        // Without an account the upload would only be refused.
        if (signedIn) PuzzleStore::shared()->sendRequest();
    });
    loadShellTheme();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    LaunchRecords::checkVersion(plumo::getVersion());
    Sounds::preloadEffects();
    if (auto* splash = vantor::createScene<SplashScene>()) director.runWithScene(splash);
    AdManager::shared()->onLaunch();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::shared().stopAnimation();
    Sounds::onEnterBackground();
    Stats::onAppEnterBackground();
    AdManager::shared()->onBackground();
    LaunchRecords::closeSession(engine::now());
    saveRunningGame();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::shared().startAnimation();
    Sounds::onEnterForeground();
    Stats::onAppEnterForeground();
    AdManager::shared()->onForeground();
    LaunchRecords::onForeground(engine::now());
}

void AppDelegate::quitApp() {
    LaunchRecords::closeSession(engine::now());
    UserBehaviorStore::shared()->endSudoku();
    // The game in progress is saved too, so nothing played since the last move is lost.
    saveRunningGame();
    engine::Director::shared().requestEnd();
}
