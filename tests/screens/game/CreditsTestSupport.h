// Shared by the tests of the diamond counter, the reward dialog, the shop and the shortage
// dialog: the game's own assets and theme, a plain scene holding a "layout" node, readers of the
// counter and the diamond sound, and the Java side's rewarded video played to its end or failing.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "screens/game/CoinHud.h"
#include "services/AdManager.h"
#include "services/AdProviderCallbacks.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace credits_test {

class CreditsTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        AdManager::shared()->listeners.clear();
        releaseRewardDialog();
        scene = harness.runScene();
        layout = engine::Node::create();
        layout->setContentSize({300, 120});
        layout->setPosition(400, 1100);
        scene->addChild(layout);
    }
    void TearDown() override {
        releaseRewardDialog();
        AdManager::shared()->listeners.clear();
        shell_test::ShellTest::TearDown();
    }

    // Sets the credits to exactly n.
    static void setCredits(int n) {
        CoinManager* coins = CoinManager::shared();
        if (coins->getCount() > n) coins->use(coins->getCount() - n);
        if (coins->getCount() < n) coins->add(n - coins->getCount());
    }
    // A counter placed in the layout node, as a layout of the kind "CoinHud" would.
    CoinHud* placeCounter() {
        auto* counter = vantor::create<CoinHud>();
        counter->setPosition(150, 60);
        layout->addChild(counter, 3);
        harness.stepFrame();
        return counter;
    }
    static std::string shown(CoinHud* counter) {
        auto* label = counter && counter->getButton() ? counter->getButton()->getLabel() : nullptr;
        return label ? label->getString() : "<none>";
    }
    int diamondSounds() {
        int n = 0;
        const std::string name = "sfx/diamond.mp3";
        for (const auto& play : harness.audio().plays)
            n += play.path.size() >= name.size() && play.path.compare(play.path.size() - name.size(), name.size(), name) == 0;
        return n;
    }
    // The running scene's direct children of type T.
    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        for (engine::Node* child : engine::Director::shared().getRunningScene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    bool tapId(engine::Node* root, const std::string& id) { return tapNode(vantor::findChildById(root, id)); }

    // The Java side plays the rewarded video that was asked for to its reward, then closes it.
    static void videoWatched() {
        Java_com_quelvix_ad_AdProvider_onRewardAdStarted(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdShowing(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdClosed(nullptr, nullptr);
    }
    // The Java side cannot play the video.
    static void videoFailed() { Java_com_quelvix_ad_AdProvider_onRewardAdFailed(nullptr, nullptr); }
    // The units the game asked the Java side to show, in order.
    std::vector<int> adsShown() {
        std::vector<int> units;
        for (const auto& call : java->callsTo("showAd")) units.push_back(std::get<int>(call.args[0]));
        return units;
    }

    engine::Scene* scene = nullptr;
    engine::Node* layout = nullptr;
};

}  // namespace credits_test
