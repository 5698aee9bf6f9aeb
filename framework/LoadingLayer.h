// The loading overlay shown while something the player waits for (a rewarded video) is not ready:
// a dimming layer that takes every touch and the back key, with a spinning picture.
#pragma once

#include "engine/render/LayerColor.h"

class LoadingLayer : public engine::LayerColor {
public:
    // The overlay's tag on the running scene and its local z-order there.
    static constexpr int kTag = 999;
    static constexpr int kZOrder = 1001;

    ~LoadingLayer() override = default;

    // Adds an overlay to the running scene unless one is there already; nothing without a scene.
    // Main thread only (the ad provider's callbacks are moved there before they get here).
    static void show();
    // Fades the running scene's overlay out in 0.2 s and removes it; nothing when there is none.
    static void dismiss();
    // Fades this overlay out in 0.2 s and removes it.
    void dismissSelf();

    using engine::LayerColor::initWithColor;
    // Black at alpha 102 over the whole screen, a touch blocker, the picture "loading.png" turning
    // 180 degrees every 1.5 s at the centre, and the dimming fading in over 0.2 s.
    bool init() override;
};
