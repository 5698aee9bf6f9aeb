// A hint applied to a game state alone, as the walkthrough's commit changes the game: for the
// solves that run without a screen (the level check, the tools and the benchmarks).
#pragma once

class GameState;
class SmartHint;

// Applies hint to state: fills every cell's notes, strikes the notes the pattern rules out, or
// enters the answer it names. A pointing-pairs record without its box or digit changes nothing.
void applyHintToState(GameState* state, const SmartHint* hint);
