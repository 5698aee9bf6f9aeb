// What the ads manager needs from the screens above it and what tests replace. The game screen
// fills in the reward dialog; the other hooks are empty in the game, which means the framework's
// loading overlay and toast and the puzzle store's count.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

struct AdManagerHooks {
    // The number of solved puzzles; empty asks PuzzleStore::getTotalDoneCount() (tests replace it).
    std::function<int()> totalDoneCount;
    // Shows and dismisses the modal loading overlay; empty uses LoadingLayer.
    std::function<void()> showLoading;
    std::function<void()> dismissLoading;
    // Shows a toast with an already translated text; empty uses vantor::Toast::show.
    std::function<void(const std::string&)> showToast;
    // A new reward dialog for this many credits (CollectReward), autoreleased; null on failure or
    // while empty.
    std::function<engine::Node*(int credits)> createRewardDialog;
};

// The hooks of the process.
AdManagerHooks& adManagerHooks();
