// Where the game keeps its files, and where the programs find the assets, from the environment.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/AssetDir.h"
#include "engine/platform/UserDataDir.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class UserDataDirTest : public testing_support::EngineTest {};

TEST_F(UserDataDirTest, FollowsTheXdgRulesAndNeverInventsAHome) {
    const std::string home = dir.path() + "home";
    fs::create_directories(home);
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;  // "" when there is no place
    };
    const Case cases[] = {
        {dir.path() + "data", home, dir.path() + "data/sudoku"},
        {"relative/data", home, home + "/.local/share/sudoku"},  // a relative XDG_DATA_HOME is ignored
        {std::nullopt, home, home + "/.local/share/sudoku"},
        {"", home, home + "/.local/share/sudoku"},
        {std::nullopt, dir.path() + "nowhere", ""},
        {std::nullopt, "relative-home", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        std::string why;
        std::string found = engine::findUserDataDir(&why);
        EXPECT_EQ(found, c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
        if (c.expected.empty()) {
            EXPECT_FALSE(why.empty());
        }
    }
    EXPECT_FALSE(fs::exists(dir.path() + "nowhere"));
}

TEST_F(UserDataDirTest, PreparingMakesTheFolderOrSaysWhyNot) {
    std::string why;
    EXPECT_TRUE(engine::prepareUserDataDir(dir.path() + "a/b/sudoku", &why)) << why;
    EXPECT_TRUE(fs::is_directory(dir.path() + "a/b/sudoku"));
    { std::ofstream(dir.file("plain")) << "x"; }
    EXPECT_FALSE(engine::prepareUserDataDir(dir.path() + "plain/sudoku", &why));
    EXPECT_NE(why.find("plain/sudoku"), std::string::npos) << why;
}

TEST_F(UserDataDirTest, AssetsComeFromTheEnvironmentElseBesideTheProgram) {
    {
        ScopedEnv assets("SUDOKU_ASSET_DIR", dir.path() + "my-assets");
        EXPECT_EQ(engine::findAssetDir(), dir.path() + "my-assets");
    }
    ScopedEnv none("SUDOKU_ASSET_DIR", std::nullopt);
    // The test program lives in the build tree, whose "assets" link leads to the source's assets.
    std::string found = engine::findAssetDir();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::exists(fs::path(found) / "levels" / "easy.dat")) << found;
    EXPECT_FALSE(engine::executableDir().empty());
}

}  // namespace
