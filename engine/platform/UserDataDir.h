// Where the game keeps its own files (settings, saved games, statistics): the XDG data folder rule.
#pragma once

#include <string>

namespace engine {

// $XDG_DATA_HOME/sudoku when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/sudoku
// when HOME names an existing folder. "" when neither holds, with the reason in why.
std::string findUserDataDir(std::string* why = nullptr);

// Makes dir (and the folders above it) when missing and checks that a file can be written in it;
// false with the reason in why.
bool prepareUserDataDir(const std::string& dir, std::string* why = nullptr);

}  // namespace engine
