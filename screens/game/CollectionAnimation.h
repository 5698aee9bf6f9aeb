// The reward flight: ten diamonds burst in the middle of the screen and fly into the diamond
// counter, which is lifted above the dialogs (or made for the flight when none is on stage) and
// counts the reward up as they land.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteBatchNode.h"
#include "screens/game/CoinHud.h"

class CollectionAnimation : public engine::SpriteBatchNode {
public:
    // Diamonds that fly, whatever the reward.
    static constexpr int kDiamondCount = 10;
    // Local z-order of the animation on its scene, and room of the batch.
    static constexpr int kZOrder = 1000;
    static constexpr int kCapacity = 29;
    // Seconds from the start to the landing, and from the landing to the end.
    static constexpr float kLandDelay = 0.5f;
    static constexpr float kAfterLanding = 0.2f;
    // A temporary counter's distance below the top of the safe area.
    static constexpr float kTemporaryTop = 64;

    ~CollectionAnimation() override;
    using engine::SpriteBatchNode::init;

    // Sets up the flight of n credits that were already stored: on the theme's sheet texture,
    // with the counter on stage or a temporary one, which leaves the n credits out of its text
    // until the diamonds land. False when the sheet's texture cannot be read.
    bool init(int n);
    // The ten diamonds, each flying to the counter's spark position.
    void createCoins();
    // The timeline: landing at 0.5 s (sparkle, count, diamond sound), the counter back or faded
    // out at 0.7 s, then the batch removes itself.
    void showAnimation(int n, bool temporary);
    // When the flight is cut short (its scene torn down, or removed early), the counter shows the
    // whole count again and a lifted counter goes back to its place.
    void onExit() override;

    CoinHud* getCounter() const { return counter_.get(); }
    bool isTemporary() const { return temporary_; }
    bool hasLanded() const { return landed_; }

private:
    void land();
    void finish();

    engine::RefPtr<CoinHud> counter_;
    int credits_ = 0;
    bool temporary_ = false;
    bool landed_ = false;
    bool finished_ = false;
};

// Stores n hint credits at once and shows them flying into the counter on the running scene (the
// incoming scene while a transition runs), z-order 1000. Null when there is no scene or the
// animation cannot be made; the credits are stored in every case.
CollectionAnimation* showCollectAnimation(int n);
