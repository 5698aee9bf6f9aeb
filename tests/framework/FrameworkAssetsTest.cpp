// The framework's own assets: the common and theme sheets hold every frame the framework names, and every
// transition script brings its incoming scene home and calls "finish".
#include <gtest/gtest.h>

#include "engine/render/SpriteFrameCache.h"
#include "framework/AttributeValues.h"
#include "framework/LayoutReader.h"
#include "tests/support/TestEnv.h"

namespace {

class FrameworkAssetsTest : public testing_support::EngineTest {};

TEST_F(FrameworkAssetsTest, TheCommonAndThemeSheetsHoldTheFrameworksFrames) {
    auto& cache = engine::SpriteFrameCache::shared();
    // The dialog background and the white tab follow the theme; the rest is in the common sheet.
    for (const char* theme : {"res/default/ui.plist", "res/midnight/ui.plist"}) {
        cache.addSpriteFramesWithFile(theme);
        cache.addSpriteFramesWithFile("res/common.plist");
        for (const char* name : {"dialog/bg.png", "ic_close_white.png", "toast_bg.png", "calendar/selector.png",
                                 "common/btn_blue.png", "common/tab_blue.png", "tab_white.png", "share/fb.png",
                                 "share/twitter.png", "share/qq.png", "share/wx_chat.png", "share/wx_moment.png",
                                 "share/share.png"}) {
            EXPECT_NE(cache.getSpriteFrameByName(name), nullptr) << theme << " " << name;
        }
        // The dialog background is stretched with insets of 30 on each side.
        engine::SpriteFrame* bg = cache.getSpriteFrameByName("dialog/bg.png");
        ASSERT_NE(bg, nullptr);
        EXPECT_GE(bg->getOriginalSize().width, 70);
        cache.removeSpriteFramesFromFile("res/common.plist");
        cache.removeSpriteFramesFromFile(theme);
    }
}

// Whether an element or anything below it is a CallFunc of func.
bool calls(const nlohmann::json& e, const std::string& func) {
    if (vantor::getString(e, "type") == "CallFunc" && vantor::getString(e, "func") == func) return true;
    if (e.is_object() && e.contains("children")) {
        for (const auto& c : e["children"]) {
            if (calls(c, func)) return true;
        }
    }
    return false;
}

TEST_F(FrameworkAssetsTest, EveryTransitionScriptFinishesFromItsIncomingSet) {
    for (const char* name : {"trans/game_enter", "trans/fade_in", "trans/fade_in_without_navigation",
                             "trans/game_over_fade_out", "trans/splash_to_home"}) {
        nlohmann::json root = vantor::xmlToJson(std::string(name) + ".xml", nullptr);
        ASSERT_EQ(vantor::getString(root, "type"), "Transition") << name;
        const nlohmann::json* in = nullptr;
        for (const auto& c : root["children"]) {
            if (vantor::getString(c, "type") == "SceneIn") in = &c;
        }
        ASSERT_NE(in, nullptr) << name;
        EXPECT_TRUE(vantor::has(*in, "pos")) << name;
        EXPECT_TRUE(calls(*in, "finish")) << name;
    }
}

}  // namespace
