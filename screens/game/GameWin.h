// The won dialog: the title by mistakes, the difficulty and the time, the mascot (or, for a daily
// challenge, the badge that flies onto the day's cell of the calendar), a circular reveal from the
// middle of the screen, and the buttons to the statistics and to the next game.
#pragma once

#include "engine/base/RefPtr.h"
#include "framework/DialogBase.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class GameState;
class SkinManager;

class GameWin : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;

    // Builds the content and starts the reveal; the layer stays white at opacity 0, so nothing
    // under the dialog is dimmed. False only when the base cannot be made.
    bool init() override;
    // "layout/gameover.xml" with the labels, the mascot or the badge, and the buttons wired.
    void makeContent() override;
    // The circular reveal (the delay is not used).
    void showEnterAnimation(float delay) override;
    // Nothing: the dialog stays until another dialog covers it or the scene goes.
    void showExitAnimation() override;
    // Builds "layout/done_spine.xml" under parent after 1 s and loops the happy animation 1 s later.
    void showSpineAnimation(engine::Node* parent);
    // The daily badge flies onto the selected day of the calendar restored from the scene stack.
    void showCoinAnimation(engine::Sprite* badge);

    // The statistics dialog on the game's tab, then the analytics event.
    void onStatisClick();
    // The new-game menu, or for a daily challenge the way back to the calendar.
    void onNextClick();

    // The finished game (null when no game screen was running at build time).
    GameState* getGame() const { return game_.get(); }
    // The daily badge; null for classic and event games.
    engine::Sprite* getBadge() const { return badge_; }
    bool isDaily() const;

    // The largest title, with no mistake, and the title otherwise.
    static constexpr float kTitleSizeNoMistake = 100;
    static constexpr float kTitleSize = 80;
    // The reveal waits this long, then grows for kRevealGrow seconds.
    static constexpr float kRevealDelay = 0.6f;
    static constexpr float kRevealGrow = 0.3f;

private:
    SkinManager* theme_ = nullptr;
    engine::RefPtr<GameState> game_;
    engine::Sprite* badge_ = nullptr;
};
