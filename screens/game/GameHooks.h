// The game screen's part of the start-up registration (the "CoinHud" layout kind comes here).
#pragma once

// Registers the game screen's layout kinds and hooks.
void registerGameHooks();
