// The loading overlay shown while something the player waits for (a rewarded video) is not ready.
#pragma once

class LoadingLayer {
public:
    // Adds the dimming, touch-taking overlay to the running scene (tag 999, z-order 1001) unless
    // one is there already.
    static void show();
    // Fades the overlay out in 0.2 s and removes it; nothing when there is none.
    static void dismiss();
};
