// Themes: the first load, switching, the sheet swap in the frame cache, the dark-mode call, themes
// that cannot be read, and the built-in list.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "model/Settings.h"
#include "screens/shell/SkinManager.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using screens_tests::fixtureTheme;

// Loads and switches themes written as JSON files for the test, and follows each change through
// the places it must reach: the stored name, the manager's skin object, the sprite frames in the
// cache and the dark-mode calls recorded on the Java side. fixtureTheme() builds both the files
// and the expected JSON from a dark flag and a list of sheets. The failure tests overwrite a theme
// file first and then ask for that theme, checking that all those places still agree with each
// other.
class SkinManagerTest : public screens_tests::ThemeTest {
protected:
    // Each theme's sheet has a frame that the other lacks, so asking for fx/only_light.png or
    // fx/only_dark.png tells which sheet is loaded.
    static bool frame(const std::string& name) {
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
    }
    // Collects the flags in call order since the last side->clear(). A call without a boolean
    // first argument throws, which fails the test.
    std::vector<bool> darkModeCalls() {
        std::vector<bool> out;
        for (const auto& call : side->callsTo("setDarkMode")) out.push_back(std::get<bool>(call.args.at(0)));
        return out;
    }
    SkinManager& skins = *SkinManager::shared();
};

TEST_F(SkinManagerTest, FirstLaunchStoresAndLoadsTheDefaultTheme) {
    // With no theme name stored yet, load() has to settle on the default one and also write that
    // name back to the settings.
    skins.load();
    EXPECT_EQ(Settings::getString(Settings::kSkinName), "default");
    EXPECT_EQ(skins.getSkinName(), "default");
    EXPECT_EQ(darkModeCalls(), std::vector<bool>{false});
    EXPECT_TRUE(frame("fx/only_light.png"));
    EXPECT_FALSE(frame("fx/only_dark.png"));
    EXPECT_EQ(skins.getSkin()->json, fixtureTheme(false, {"skin/fx_light.plist"}));
}

TEST_F(SkinManagerTest, TypedColoursAreReadInTheirOwnForm) {
    // Eight digits are read alpha first: #80102030 is alpha 0x80, red 0x10, green 0x20, blue 0x30.
    // Six digits get full alpha, and three digits are each doubled, so #abc becomes aa, bb, cc.
    nlohmann::json theme = {{"cellBgColorNormal", "#80102030"}, {"cellTxtColorFix", "#80102030"},
                            {"dailyCirTrackColor", "#FF0000"}, {"btnWhiteTextColor", "#abc"}};
    Skin skin;
    from_json(theme, skin);
    EXPECT_EQ(skin.cellBgColorNormal, engine::Color3B(0x10, 0x20, 0x30));  // alpha dropped
    EXPECT_EQ(skin.cellTxtColorFix, engine::Color4B(0x10, 0x20, 0x30, 0x80));
    EXPECT_EQ(skin.dailyCirTrackColor, engine::Color4F(1, 0, 0, 1));
    EXPECT_EQ(skin.btnWhiteTextColor, engine::Color4B(0xaa, 0xbb, 0xcc, 0xff));
    // A key the theme lacks reads as opaque white.
    EXPECT_EQ(skin.cellTxtColorNote, engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(skin.cellBgColorError, engine::Color3B(255, 255, 255));
    // The skin also keeps the whole theme it was read from, which lookups by key and layout
    // parameters rely on.
    EXPECT_EQ(skin.json, theme);
}

TEST_F(SkinManagerTest, ADefaultSkinIsTransparentBlackWithNullJson) {
    // A skin that was never read differs from one read from a theme without the key: the first is
    // transparent black, the second opaque white.
    Skin skin;
    EXPECT_EQ(skin.cellBgColorNormal, engine::Color3B(0, 0, 0));
    EXPECT_EQ(skin.cellTxtColorFix, engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(skin.dailyCirProgressColor, engine::Color4F(0, 0, 0, 0));
    EXPECT_TRUE(skin.json.is_null());
}

TEST_F(SkinManagerTest, ChangingThemeSwapsSheetsColoursAndDarkMode) {
    skins.load();
    Skin* held = skins.getSkin();
    // Copied by value, since the object behind held is overwritten in place by the switch.
    const engine::Color3B light = held->cellBgColorNormal;
    // Drops the call made by load(), so that only the switch's own dark-mode call is compared.
    side->clear();
    skins.changeSkin("midnight");
    EXPECT_EQ(Settings::getString(Settings::kSkinName), "midnight");
    EXPECT_EQ(darkModeCalls(), std::vector<bool>{true});
    EXPECT_FALSE(frame("fx/only_light.png"));
    EXPECT_TRUE(frame("fx/only_dark.png"));
    EXPECT_TRUE(frame("cell_white.png"));
    // The pointer a cell keeps now shows the midnight colours.
    EXPECT_EQ(held, skins.getSkin());
    EXPECT_NE(held->cellBgColorNormal, light);
    // The expected colours are parsed separately from the same theme, so the shared object is
    // compared with a fresh reading instead of fixed numbers.
    Skin midnight;
    from_json(fixtureTheme(true, {"skin/fx_dark.plist"}), midnight);
    EXPECT_EQ(held->cellBgColorNormal, midnight.cellBgColorNormal);
    skins.changeSkin("default");
    EXPECT_TRUE(frame("fx/only_light.png"));
    EXPECT_FALSE(frame("fx/only_dark.png"));
    EXPECT_EQ(held->cellBgColorNormal, light);
}

TEST_F(SkinManagerTest, TheSheetPictureOfAThemeSwitchedAwayIsFreedOnceNothingShowsIt) {
    skins.load();
    engine::RefPtr<engine::Texture2D> light(engine::SpriteFrameCache::shared().getSpriteFrameByName("fx/only_light.png")->getTexture());
    ASSERT_EQ(engine::TextureCache::shared().getTextureForKey("skin/fx_light.png"), light.get());
    skins.changeSkin("midnight");
    // References waiting in the release pool still count, so they are let go before the reference
    // count is read.
    engine::ReleasePool::shared().drain();
    // The cache no longer holds the light theme's sheet: only this holder keeps it alive.
    EXPECT_EQ(engine::TextureCache::shared().getTextureForKey("skin/fx_light.png"), nullptr);
    // The one reference left is the RefPtr above; a higher count would mean that something still
    // holds the old sheet.
    EXPECT_EQ(light->getReferenceCount(), 1u);
    ASSERT_NE(engine::TextureCache::shared().getTextureForKey("skin/fx_dark.png"), nullptr);
    // Switching back reads the light sheet again and draws the same frames.
    skins.changeSkin("default");
    EXPECT_TRUE(frame("fx/only_light.png"));
    EXPECT_NE(engine::TextureCache::shared().getTextureForKey("skin/fx_light.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::shared().getTextureForKey("skin/fx_dark.png"), nullptr);
}

TEST_F(SkinManagerTest, TheCurrentNameOnlyRepeatsTheDarkModeCall) {
    skins.changeSkin("midnight");
    assets.writeText("skin/skin_midnight.json", fixtureTheme(true, {}).dump());  // would drop the sheets
    side->clear();
    skins.changeSkin("midnight");
    EXPECT_EQ(darkModeCalls(), std::vector<bool>{true});
    // The rewritten file names no sheets, so this frame would be gone if the file had been read
    // again. Asking for the current name does not reload it.
    EXPECT_TRUE(frame("fx/only_dark.png"));
}

TEST_F(SkinManagerTest, ANameOutsideTheListShowsTheDefaultFileUnderThatName) {
    // This name is not in the built-in list. The manager keeps it as the current name but takes
    // the colours, sheets and dark-mode flag of the default theme.
    Settings::set(Settings::kSkinName, std::string("sepia"));
    skins.load();
    EXPECT_EQ(skins.getSkinName(), "sepia");
    EXPECT_EQ(darkModeCalls(), std::vector<bool>{false});
    EXPECT_TRUE(frame("fx/only_light.png"));
    // The names differ, so "default" reloads the same file.
    assets.writeText("skin/skin_default.json", fixtureTheme(false, {"skin/fx_dark.plist"}).dump());
    skins.changeSkin("default");
    EXPECT_EQ(skins.getSkinName(), "default");
    // The default file now names the dark sheet, so this frame can only come from a fresh reading
    // of it.
    EXPECT_TRUE(frame("fx/only_dark.png"));
    EXPECT_FALSE(frame("fx/only_light.png"));
}

TEST_F(SkinManagerTest, AThemeThatCannotBeParsedKeepsTheLoadedThemeAndName) {
    skins.load();
    // A full copy is needed because getSkin() returns the same object each time; comparing through
    // the pointer would compare it with itself.
    const Skin before = *skins.getSkin();
    for (const char* text : {"", "{ not json", "[1, 2"}) {
        SCOPED_TRACE(text);
        assets.writeText("skin/skin_midnight.json", text);
        side->clear();
        logs.clear();
        skins.changeSkin("midnight");
        EXPECT_EQ(skins.getSkinName(), "default");
        EXPECT_EQ(Settings::getString(Settings::kSkinName), "default");
        EXPECT_EQ(skins.getSkin()->json, before.json);
        EXPECT_EQ(skins.getSkin()->cellBgColorNormal, before.cellBgColorNormal);
        EXPECT_TRUE(frame("fx/only_light.png"));
        EXPECT_FALSE(frame("fx/only_dark.png"));
        // Dark mode was asked for, then put back to the theme still shown.
        EXPECT_EQ(darkModeCalls(), (std::vector<bool>{true, false}));
        // The log line has to name the file that could not be read.
        EXPECT_TRUE(logs.contains("skin/skin_midnight.json"));
    }
    // Mended, the file loads: the failed attempt did not make the name current.
    assets.writeText("skin/skin_midnight.json", fixtureTheme(true, {"skin/fx_dark.plist"}).dump());
    skins.changeSkin("midnight");
    EXPECT_EQ(skins.getSkinName(), "midnight");
    EXPECT_TRUE(frame("fx/only_dark.png"));
}

TEST_F(SkinManagerTest, AFailedFirstLoadFallsBackToTheDefaultTheme) {
    assets.writeText("skin/skin_midnight.json", "{");
    Settings::set(Settings::kSkinName, std::string("midnight"));
    skins.load();
    EXPECT_EQ(skins.getSkinName(), "default");
    EXPECT_EQ(skins.getSkin()->json, fixtureTheme(false, {"skin/fx_light.plist"}));
    EXPECT_TRUE(frame("fx/only_light.png"));
    // The stored theme was tried first, which asked for dark mode, and the fallback to the default
    // then took it back.
    EXPECT_EQ(darkModeCalls(), (std::vector<bool>{true, false}));
}

TEST_F(SkinManagerTest, WithoutAnyReadableThemeTheBuiltInColoursAreUsed) {
    assets.writeText("skin/skin_default.json", "");
    assets.writeText("skin/skin_midnight.json", "nope");
    for (const char* name : {"default", "midnight"}) {
        SCOPED_TRACE(name);
        // A failed load keeps the theme that is already loaded, so the manager is emptied first to
        // reach the built-in colours.
        skins.resetForTesting();
        skins.load(name);
        const Skin& skin = *skins.getSkin();
        EXPECT_EQ(skins.getSkinName(), "");
        // The built-in colours come with a JSON object as well, unlike a skin that was never read,
        // whose JSON is null.
        EXPECT_TRUE(skin.json.is_object());
        // Legible: opaque dark digits on an opaque light cell, not transparent black.
        EXPECT_EQ(skin.cellTxtColorFix.a, 255);
        // The limits ask for contrast, not for particular colours, so the built-in values can
        // change as long as digits stay dark on a light cell.
        EXPECT_LT(skin.cellTxtColorFix.r, 128);
        EXPECT_GT(skin.cellBgColorNormal.r, 200);
        EXPECT_NE(skin.cellBgColorSelected, skin.cellBgColorNormal);
    }
    // Once the file is there, the next load reads it.
    assets.writeText("skin/skin_default.json", fixtureTheme(false, {"skin/fx_light.plist"}).dump());
    // The failed loads must not leave the manager believing that this theme is current, or the
    // file would not be read now.
    skins.load("default");
    EXPECT_EQ(skins.getSkinName(), "default");
    EXPECT_TRUE(frame("fx/only_light.png"));
}

TEST_F(SkinManagerTest, TheBuiltInList) {
    EXPECT_EQ(SkinManager::getSkinCount(), 2);
    EXPECT_EQ(kDefaultSkinName, "default");
    EXPECT_EQ(SkinManager::getSkinNameByIndex(0), "default");
    EXPECT_EQ(SkinManager::getSkinNameByIndex(1), "midnight");
    // Names, icons and config files share one index, so the order of the list has to stay the same
    // for all of them.
    EXPECT_EQ(SkinManager::getSkinIconByIndex(0), "theme/icon_theme_light.png");
    EXPECT_EQ(SkinManager::getSkinIconByIndex(1), "theme/icon_theme_dark.png");
    // Indices 2 and -1 lie just outside the list and must be answered without reading past its
    // ends.
    EXPECT_EQ(SkinManager::getSkinNameByIndex(2), "");
    EXPECT_EQ(SkinManager::getSkinIconByIndex(-1), "");
    EXPECT_EQ(kSkinList[1]["config"], "skin/skin_midnight.json");
}

TEST_F(SkinManagerTest, PngFileOfTheFirstSheet) {
    // Only the first sheet counts, and each ".plist" in its path becomes ".png" wherever it
    // stands: x.plist/y.plist gives x.png/y.png, and a.plistplist gives a.pngplist. A list that is
    // empty, null or made of numbers must not throw.
    const struct {
        nlohmann::json sheets;
        std::string png;
    } cases[] = {
        {{"skin/a.plist", "skin/b.plist"}, "skin/a.png"},
        {{"x.plist/y.plist"}, "x.png/y.png"},
        {{"skin/a.plistplist"}, "skin/a.pngplist"},
        {nlohmann::json::array(), ""},
        {nlohmann::json(), ""},
        {{1, 2}, ""},
    };
    for (const auto& c : cases) {
        Skin skin;
        // getPngFile() works from the kept JSON alone, so the colours need not be read for this.
        skin.json = {{"plistFiles", c.sheets}};
        EXPECT_EQ(skin.getPngFile(), c.png) << c.sheets.dump();
    }
    EXPECT_EQ(Skin().getPngFile(), "");
}

TEST_F(SkinManagerTest, LayoutsAreBuiltWithTheThemeAsParameters) {
    skins.load();
    // The placeholder is filled from the loaded theme's JSON and the id becomes the node's name,
    // which is why the root is called "default" below.
    assets.writeText("layout/probe.xml", "<Container id=\"${skinName}\"/>");
    engine::Node* parent = engine::Node::create();
    engine::Node* root = makeNodeWithSkin(parent, "layout/probe.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), parent);
    EXPECT_EQ(root->getName(), "default");
    // A layout that does not exist gives null, and the parent may be null too.
    EXPECT_EQ(makeNodeWithSkin(nullptr, "layout/missing.xml"), nullptr);
}

}  // namespace
