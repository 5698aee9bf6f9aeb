// Finding and preparing the game's own data folder. A HOME that does not exist is never created:
// a program run as root with HOME pointing nowhere must not make that folder.
#include "engine/platform/UserDataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

std::string findUserDataDir(std::string* why) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "sudoku").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (why) *why = "neither XDG_DATA_HOME nor HOME is set";
        return "";
    }
    std::error_code ec;
    if (home[0] != '/' || !fs::is_directory(home, ec)) {
        if (why) *why = std::string("HOME (") + home + ") is not an existing folder";
        return "";
    }
    return (fs::path(home) / ".local" / "share" / "sudoku").string();
}

bool prepareUserDataDir(const std::string& dir, std::string* why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        if (why) *why = dir + " cannot be made" + (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        if (why) *why = dir + " is not writable";
        return false;
    }
    return true;
}

}  // namespace engine
