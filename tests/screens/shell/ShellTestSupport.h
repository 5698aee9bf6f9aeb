// Shared by the shell's tests: a headless director on the game's assets with a fresh writable
// directory, the test clock, a recording Java side and the game's stores reloaded per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/AchvHelper.h"
#include "daily_events/EventStore.h"
#include "engine/engine.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "model/CoinManager.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/LaunchRecords.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/ShellLinks.h"
#include "services/StatsReporter.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"

namespace shell_test {

// Takes the reporter's share of analytics and keeps nothing.
class QuietReporter : public StatsReporter {
public:
    void onEvent(const std::string&) override {}
    void onEvent(const std::string&, const nlohmann::json&) override {}
    void onAppLaunch() override {}
    void onAppEnterBackground() override { ++backgrounds; }
    void onAppEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

// Waits for the background writes and runs their completions.
inline void settleWrites() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
}

class ShellTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        searchPaths_ = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({SUDOKU_ASSET_DIR});
        setenv("TZ", "UTC0", 1);
        tzset();
        setStatsReporter(&reporter);
        restartProcess();
        registerScreenHooks();
        // The shell is seen without the event tips card that a first visit home opens over it
        // (the event screens' tests put the card back).
        shellLinks().showEventTips = nullptr;
        SkinManager::shared()->resetForTesting();
        SkinManager::shared()->load();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    }
    void TearDown() override {
        settleWrites();
        vantor::SceneStack::globalStack.clear();
        shellLinks() = ShellLinks();
        SkinManager::shared()->resetForTesting();
        setStatsReporter(nullptr);
        engine::FileUtils::shared().setSearchPaths(searchPaths_);
        testing_support::SceneTest::TearDown();
    }
    // Runs a new home screen and lets it draw its first frame.
    HomeScene* openHome() {
        HomeScene* home = vantor::createScene<HomeScene>();
        harness.runScene(home);
        harness.stepFrame();
        return home;
    }
    // A new start of the app on the files as they are now: stores read again, nothing in memory.
    void restartProcess() {
        settleWrites();
        engine::KeyValueStore::shared().reload();
        PuzzleStore::shared()->reloadForTesting();
        EventStore::shared()->reloadForTesting();
        AchvHelper::shared()->reloadForTesting();
        CoinManager::shared()->reloadForTesting();
        vantor::SceneStack::globalStack.clear();
        LaunchRecords::resetForTesting();
    }
    // The analytics event names sent so far.
    std::vector<std::string> eventNames() {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo("onEvent")) out.push_back(std::get<std::string>(call.args[0]));
        return out;
    }
    int countEvent(const std::string& name) {
        int n = 0;
        for (const auto& e : eventNames()) n += e == name;
        return n;
    }
    // The running scene as T (null when it is another kind, or a transition runs).
    template <class T>
    T* running() const {
        return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
    }
    // Taps the centre of a node on screen.
    bool tapNode(engine::Node* node) {
        if (!node) return false;
        engine::Size s = node->getContentSize();
        return harness.tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    }

    testing_support::InstalledRecordingJavaSide java;
    QuietReporter reporter;

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace shell_test
