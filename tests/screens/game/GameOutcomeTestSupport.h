// Shared by the won and failed dialog tests: a game screen fixture with the dialogs' frames, a
// game won or failed through the pad, and finders for the dialogs on the running scene.
#pragma once

#include "screens/game/GameFail.h"
#include "screens/game/GameWin.h"
#include "tests/screens/game/GameSceneTestSupport.h"

namespace game_test {

class OutcomeTest : public GameSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game of the kind: "classic", "daily" (today), "event" (event id 2) or "both" (a date and an
    // event id).
    GameState* gameOfKind(const std::string& kind, Difficulty d = kEasy);
    // Opens a game of the kind on the game screen and lets it settle, then forgets the events and
    // sounds so far; the fixture keeps the game. Null when the screen cannot be opened.
    GameState* openOfKind(const std::string& kind, Difficulty d = kEasy);
    // Fills every open cell but one with its answer, selects the last one and enters its answer
    // through the pad: the game is won there.
    void winThroughThePad(GameState* game, IVec2* last = nullptr);
    // Three wrong digits into one open cell through the pad.
    void failThroughThePad(GameState* game);
    // The first dialog of the type on the running scene, or null.
    template <class T>
    T* dialog() const {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* d = dynamic_cast<T*>(child)) return d;
        return nullptr;
    }
    // The text of a label under root, or a marker when there is none.
    static std::string textIn(engine::Node* root, const std::string& id);
    // A tap in the middle of the node of that id under root; false when there is none.
    bool tapIn(engine::Node* root, const std::string& id);
    // The revive video as the Java side plays it to its reward and closes it.
    void watchVideo();

    // The games opened, kept alive for the test.
    std::vector<engine::RefPtr<GameState>> games;
};

}  // namespace game_test
