// The achievement screens' part of the start-up registration (the "Progress" layout kind comes
// here).
#pragma once

// Registers the achievement screens' layout kinds and hooks.
void registerAchvHooks();
