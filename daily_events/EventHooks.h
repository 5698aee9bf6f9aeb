// The event screens' part of the start-up registration: the shell's ways into the event screen,
// the tips dialog and the ended-events page.
#pragma once

// Fills the shell's event links with the event screens.
void registerEventHooks();
