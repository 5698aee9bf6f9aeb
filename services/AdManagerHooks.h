// What the ads manager needs from the screens above it: the loading overlay, the toast and the
// reward dialog. The app shell and the screens fill the hooks in; an empty hook does nothing and
// answers null.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

struct AdManagerHooks {
    // The number of solved puzzles; empty asks PuzzleStore::getTotalDoneCount() (tests replace it).
    std::function<int()> totalDoneCount;
    // Shows and dismisses the modal loading overlay (LoadingLayer).
    std::function<void()> showLoading;
    std::function<void()> dismissLoading;
    // Shows a toast with an already translated text (vantor::Toast::show).
    std::function<void(const std::string&)> showToast;
    // A new reward dialog for this many credits (CollectReward), autoreleased; null on failure.
    std::function<engine::Node*(int credits)> createRewardDialog;
};

// The hooks of the process.
AdManagerHooks& adManagerHooks();
