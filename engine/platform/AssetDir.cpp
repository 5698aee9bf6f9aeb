// Finding the assets folder from the environment or the running program's place.
#include "engine/platform/AssetDir.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

// Follows the link the kernel keeps at /proc/self/exe, so the result does not depend on the
// current directory; findAssetDir searches from here.
std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::string findAssetDir() {
    // The user's folder is returned without checking that it exists; an empty variable counts as
    // unset.
    if (const char* dir = std::getenv("SUDOKU_ASSET_DIR"); dir && *dir) return dir;
    std::string exeDir = executableDir();
    if (exeDir.empty()) return "";
    std::error_code ec;
    fs::path base(exeDir);
    fs::path installed = base.parent_path() / "share" / "sudoku" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
    // For a program in /b/x/y this tries /b/x/y/assets, /b/x/assets, then /b/assets; it stops
    // early at the root, which is its own parent.
    for (int up = 0; up <= 2; ++up) {
        fs::path candidate = base / "assets";
        if (fs::is_directory(candidate, ec)) return candidate.string();
        if (!base.has_parent_path() || base.parent_path() == base) break;
        base = base.parent_path();
    }
    return "";
}

}  // namespace engine
