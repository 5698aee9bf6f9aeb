// Shared by the event screens' tests: the shell fixture on the game's assets with the events'
// state set up through the store, a marked screen to tell scene-stack records apart, and
// lookups into the composed jigsaw photos.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_events/EventHooks.h"
#include "daily_events/EventStore.h"
#include "daily_events/JigsawCell.h"
#include "daily_events/SudokuEvent.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace events_test {

// A screen that only remembers a mark, so a test sees which record came back.
class MarkScene : public vantor::StatefulScene {
public:
    using vantor::StatefulScene::init;
    bool init(vantor::SceneState* state) override {
        if (!vantor::StatefulScene::init(state)) return false;
        if (state && state->values.is_object() && state->values.contains("mark")) mark = state->values["mark"].get<int>();
        return true;
    }
    vantor::SceneState* getState() override { return record(mark); }
    // The scene-stack record of a screen with that mark.
    static vantor::SceneState* record(int mark) {
        vantor::SceneState* state = vantor::makeState<MarkScene>();
        state->values["mark"] = mark;
        return state;
    }
    int mark = 0;
};

// The pieces of a node, as (index, type) pairs in child order.
inline std::vector<std::pair<int, int>> piecesOf(engine::Node* node) {
    std::vector<std::pair<int, int>> out;
    if (!node) return out;
    for (engine::Node* c : node->getChildren())
        if (auto* piece = dynamic_cast<JigsawCell*>(c)) out.emplace_back(piece->getIndex(), piece->getType());
    return out;
}

// The first child of node of type T.
template <class T>
T* firstChild(engine::Node* node) {
    if (!node) return nullptr;
    for (engine::Node* c : node->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

class EventTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerEventHooks();
        harness.runScene();
    }
    // Runs a marked screen under the one a test opens, and lets it come in.
    void runMarkScene(int mark) {
        MarkScene* base = vantor::createScene<MarkScene>();
        base->mark = mark;
        harness.runScene(base);
        harness.stepFrame();
    }
    EventStore* store() { return EventStore::shared(); }
    SudokuEvent* event(int id) { return store()->getEventById(id); }
    // Announces and starts the event now.
    SudokuEvent* runningEvent(int id) {
        SudokuEvent* e = event(id);
        store()->announceEvent(e);
        store()->startEvent(e);
        return e;
    }
    // Counts won levels as the puzzle store does after a win.
    void win(SudokuEvent* e, int levels) {
        for (int i = 0; i < levels; ++i) store()->addEventFinishCount(e->id);
    }
    // Moves the clock so that the event has seconds left until its deadline.
    void leaveSeconds(SudokuEvent* e, int seconds) { harness.clock().advanceSeconds(e->getDurationCD() - seconds); }
    // Plays the event's next level to its end and records the win as the game screen does.
    void winNextLevel(SudokuEvent* e) {
        engine::RefPtr<GameState> game(e->getCurrentGame());
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 81; ++i) game->fill(IVec2(i % 9, i / 9), game->puzzle->getAnswer(IVec2(i % 9, i / 9)));
        ASSERT_TRUE(game->isDone());
        PuzzleStore::shared()->saveWon(game.get());
    }
    std::string text(engine::Node* root, const char* id) {
        auto* label = vantor::findChildById<engine::Label>(root, id);
        return label ? label->getString() : "<none>";
    }
    bool tapId(engine::Node* root, const char* id) { return tapNode(vantor::findChildById(root, id)); }
    vantor::SceneStack& stack() { return vantor::SceneStack::globalStack; }
};

}  // namespace events_test
