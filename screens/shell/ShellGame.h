// How the shell's screens reach the game screen: open a game in it and save the one it shows.
#pragma once

#include <string>

class GameState;

// Replaces the running scene by a game screen on game behind the transition file; the running
// scene's record is pushed on the scene stack first when pushState is set. False when the game
// is null or the screen cannot be built.
bool openGameScene(GameState* game, const std::string& transition, bool pushState);
// Saves the game of the running game screen, when the running scene is one.
void saveRunningGame();
// Pushes the running scene's record on the scene stack when it is a restorable scene.
void pushRunningSceneState();
// Opens the new-game menu over the running scene.
void openNewGameMenu();
