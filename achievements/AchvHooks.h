// The achievement screens' part of the start-up registration (the "Progress" layout kind comes
// here).
#pragma once

// Registers the layout kind "Progress" and builds page 0 (the achievement list) of the Me screen.
void registerAchvHooks();
