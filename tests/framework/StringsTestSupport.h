// Shared fixture of the string-table tests: string files in a scratch asset folder that is searched
// first, a chosen system locale, and the real tables put back afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/framework.h"
#include "tests/support/TestEnv.h"

namespace framework_tests {

class StringsFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        savedPaths_ = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().addSearchPath(dir.path(), true);
        std::filesystem::create_directories(dir.path() + "i18n");
        setSystemLocale("en_US.UTF-8");
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
        engine::Device::setLocaleOverride(std::nullopt);
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        vantor::loadStrings();
        EngineTest::TearDown();
    }
    // Writes "i18n/<code>.json" in the scratch asset folder.
    void writeStrings(const std::string& code, const std::string& json) {
        std::ofstream(dir.path() + "i18n/" + code + ".json") << json;
    }
    void setSystemLocale(const std::string& locale) { engine::Device::setLocaleOverride(locale); }
    void storeLang(int lang) { engine::KeyValueStore::shared().setIntegerForKey("lang", lang); }

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace framework_tests
