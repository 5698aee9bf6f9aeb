// Loading and switching the visual theme.
#include "screens/shell/SkinManager.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/LayoutReader.h"
#include "framework/NodeMaker.h"
#include "model/Settings.h"
#include "services/Plumo.h"

const nlohmann::json kSkinList = nlohmann::json::array({
    {{"name", "default"}, {"config", "skin/skin_default.json"}, {"icon", "theme/icon_theme_light.png"}},
    {{"name", "midnight"}, {"config", "skin/skin_midnight.json"}, {"icon", "theme/icon_theme_dark.png"}},
});

const std::string kDefaultSkinName = "default";

namespace {

constexpr const char* kDarkSkinName = "midnight";

// The light theme's colours, used only when not even the default theme's file can be read at the
// first load, so that the board stays legible instead of drawing in transparent black. It names no
// sprite sheet.
const char* const kBuiltInDefaultTheme = R"({
  "cellBgColorNormal": "#FFFFFF", "cellBgColorSelected": "#B5CCF8", "cellBgColorSecSelected": "#E6EDF9",
  "cellBgColorNumSelected": "#CCDBF8", "cellBgColorError": "#F9D8D6",
  "cellTxtColorFix": "#1D2A44", "cellTxtColorFill": "#437AEE", "cellTxtColorError": "#E5534B",
  "cellTxtColorNote": "#66738F", "cellTxtColorNoteHigh": "#437AEE",
  "dailyCirTrackColor": "#E1E7F2", "dailyCirProgressColor": "#437AEE",
  "achievementTxtColorNormal": "#1D2A44", "achievementTxtColorTabOn": "#FFFFFF",
  "achievementTxtColorTabOff": "#437AEE", "achievementTxtColorEventDone": "#35B57C",
  "achievementTxtColorEventExpir": "#A3ADC2", "achievementProgressBg": "#E1E7F2",
  "achievementProgressTxt": "#66738F", "btnBlueTextColor": "#FFFFFF", "btnWhiteTextColor": "#437AEE",
  "cellBgColorEnterAnim": "#EAF0FA", "cellBgColorFillAnim": "#D3E2FC",
  "gridThinColor": "#D3DBE8", "gridBoldColor": "#8B98B2", "gridBorderColor": "#5B6A88",
  "gridThinWeight": 1, "gridBoldWeight": 2.5, "gridBorderWeight": 3,
  "txtPrimary": "#1D2A44", "txtSecondary": "#66738F", "txtBlue": "#437AEE", "bgColor": "#F3F6FB"
})";

// The "config" of the list entry named name, else of entry 0.
std::string configOf(const std::string& name) {
    for (const nlohmann::json& entry : kSkinList)
        if (opt<std::string>(entry, "name") == name) return opt<std::string>(entry, "config");
    return opt<std::string>(kSkinList[0], "config");
}

}  // namespace

SkinManager* SkinManager::shared() {
    static SkinManager* manager = new SkinManager();
    return manager;
}

void SkinManager::load() {
    std::string name = Settings::getString(Settings::kSkinName);
    if (name.empty()) {
        name = kDefaultSkinName;
        Settings::set(Settings::kSkinName, name);
    }
    load(name);
}

bool SkinManager::readTheme(const std::string& config, nlohmann::json& out) {
    std::string text = engine::FileUtils::shared().getStringFromFile(config);
    if (text.empty()) {
        engine::log("theme file %s cannot be read", config.c_str());
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::log("theme file %s is not valid JSON: %s", config.c_str(), e.what());
        return false;
    }
    return true;
}

void SkinManager::apply(const std::string& name, const nlohmann::json& parsed) {
    const std::vector<std::string> oldSheets = opt<std::vector<std::string>>(skin_.json, "plistFiles");
    name_ = name;
    from_json(parsed, skin_);
    auto& cache = engine::SpriteFrameCache::shared();
    const std::vector<std::string> newSheets = opt<std::vector<std::string>>(skin_.json, "plistFiles");
    // A sheet the new theme does not use lets go of its picture too (16 MB for a full sheet); the
    // screens still showing it keep it until they are rebuilt.
    for (const std::string& sheet : oldSheets) {
        if (std::find(newSheets.begin(), newSheets.end(), sheet) != newSheets.end()) cache.removeSpriteFramesFromFile(sheet);
        else cache.removeSpriteFramesAndTextureFromFile(sheet);
    }
    for (const std::string& sheet : newSheets) cache.addSpriteFramesWithFile(sheet);
}

void SkinManager::load(const std::string& name) {
    const bool dark = name == kDarkSkinName;
    plumo::setDarkMode(dark);
    if (name == name_) return;

    nlohmann::json parsed;
    if (readTheme(configOf(name), parsed)) {
        apply(name, parsed);
        return;
    }
    // The requested theme is not usable: keep what is shown. With nothing shown yet, show the
    // default theme rather than colours of all zeros.
    if (skin_.json.is_null()) {
        if (name != kDefaultSkinName && readTheme(configOf(kDefaultSkinName), parsed)) {
            apply(kDefaultSkinName, parsed);
        } else {
            engine::log("theme %s: using the built-in default colours", name.c_str());
            from_json(nlohmann::json::parse(kBuiltInDefaultTheme), skin_);
        }
    }
    engine::log("theme %s not loaded; the theme shown stays \"%s\"", name.c_str(), name_.c_str());
    // The Java side follows the theme that is actually shown.
    if ((name_ == kDarkSkinName) != dark) plumo::setDarkMode(name_ == kDarkSkinName);
}

void SkinManager::changeSkin(const std::string& name) {
    Settings::set(Settings::kSkinName, name);
    load(name);
    if (name_ != name && !name_.empty()) Settings::set(Settings::kSkinName, name_);
}

int SkinManager::getSkinCount() { return static_cast<int>(kSkinList.size()); }

std::string SkinManager::getSkinNameByIndex(int i) {
    if (i < 0 || i >= getSkinCount()) return "";
    return opt<std::string>(kSkinList[i], "name");
}

std::string SkinManager::getSkinIconByIndex(int i) {
    if (i < 0 || i >= getSkinCount()) return "";
    return opt<std::string>(kSkinList[i], "icon");
}

void SkinManager::resetForTesting() {
    for (const std::string& sheet : opt<std::vector<std::string>>(skin_.json, "plistFiles"))
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
    skin_ = Skin();
    name_.clear();
}

engine::Node* makeNodeWithSkin(engine::Node* parent, const std::string& file) {
    return vantor::makeNodeWithXml(parent, file, &SkinManager::shared()->getSkin()->json);
}
