// What the ads manager needs from the layers above it (the loading overlay, the toast, the reward
// dialog and the running scene) and from records it reads. The app shell and the screens fill the
// hooks in; an empty hook does nothing and answers 0, null or false.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

struct AdManagerHooks {
    // The number of solved puzzles (PuzzleStore::getTotalDoneCount()).
    std::function<int()> totalDoneCount;
    // Adds hint credits, saving them and telling their listeners (CoinManager::add).
    std::function<void(int)> addCredits;
    // Shows and dismisses the modal loading overlay (LoadingLayer).
    std::function<void()> showLoading;
    std::function<void()> dismissLoading;
    // Shows a toast with an already translated text (vantor::Toast::show).
    std::function<void(const std::string&)> showToast;
    // A new reward dialog for this many credits (CollectReward), autoreleased; null on failure.
    std::function<engine::Ref*(int credits)> createRewardDialog;
    // Adds the dialog at local z-order 500 to the running scene, or to the scene a running
    // transition leads to; false when there is no such scene.
    std::function<bool(engine::Ref* dialog)> addToRunningScene;
};

// The hooks of the process.
AdManagerHooks& adManagerHooks();
