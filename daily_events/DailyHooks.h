// The daily screens' part of the start-up registration: the shell's ways into the calendar and
// the Me screen's cup history.
#pragma once

// Fills the shell's links to the daily calendar and the cup history page; calling it again
// changes nothing.
void registerDailyHooks();
