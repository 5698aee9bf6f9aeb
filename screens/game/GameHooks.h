// The game screen's part of the start-up registration: the highlight layer of the cells, the
// "CoinHud" layout kind and the reward dialog of the ads manager.
#pragma once

// Registers the game screen's layout kinds and hooks.
void registerGameHooks();
