// The app shell's part of the start-up registration: the "NavigationController" layout kind.
#pragma once

// Registers the app shell's layout kinds and hooks.
void registerShellHooks();
