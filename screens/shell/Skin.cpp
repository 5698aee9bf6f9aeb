// Reading a theme JSON into its typed colours.
#include "screens/shell/Skin.h"

#include <vector>

#include "framework/AttributeValues.h"
#include "framework/Format.h"
#include "framework/LayoutReader.h"

// Turns a parsed theme into a record whose often used colours are typed fields, while the rest
// stays reachable through the kept JSON. The texture path is worked out from that JSON on each
// call, so it follows the theme last read in; only the first listed sheet counts.
std::string Skin::getPngFile() const {
    std::vector<std::string> sheets = opt<std::vector<std::string>>(json, "plistFiles");
    if (sheets.empty()) return "";
    std::string file = sheets.front();
    vantor::replaceAll(file, ".plist", ".png");
    return file;
}

// Each colour field is overwritten, so refilling the same record on a theme switch leaves nothing
// of the previous theme. The old sheet list goes with the old JSON, so a caller that needs it must
// read it first, as SkinManager::apply does.
void from_json(const nlohmann::json& json, Skin& skin) {
    skin.json = json;
    // The three readers differ only in the result type: rgb drops alpha, rgba keeps four byte
    // channels, and rgbaF scales them, so that 255 becomes 1.0.
    auto rgb = [&json](const char* key) { return vantor::getColor(json, key).rgb(); };
    auto rgba = [&json](const char* key) { return vantor::getColor(json, key); };
    auto rgbaF = [&json](const char* key) { return engine::Color4F(vantor::getColor(json, key)); };
    skin.cellBgColorNormal = rgb("cellBgColorNormal");
    skin.cellBgColorSelected = rgb("cellBgColorSelected");
    skin.cellBgColorSecSelected = rgb("cellBgColorSecSelected");
    skin.cellBgColorNumSelected = rgb("cellBgColorNumSelected");
    skin.cellBgColorError = rgb("cellBgColorError");
    skin.cellTxtColorFix = rgba("cellTxtColorFix");
    skin.cellTxtColorFill = rgba("cellTxtColorFill");
    skin.cellTxtColorError = rgba("cellTxtColorError");
    skin.cellTxtColorNote = rgba("cellTxtColorNote");
    skin.cellTxtColorNoteHigh = rgba("cellTxtColorNoteHigh");
    skin.dailyCirTrackColor = rgbaF("dailyCirTrackColor");
    skin.dailyCirProgressColor = rgbaF("dailyCirProgressColor");
    skin.achievementTxtColorNormal = rgba("achievementTxtColorNormal");
    skin.achievementTxtColorTabOn = rgba("achievementTxtColorTabOn");
    skin.achievementTxtColorTabOff = rgba("achievementTxtColorTabOff");
    skin.achievementTxtColorEventDone = rgba("achievementTxtColorEventDone");
    skin.achievementTxtColorEventExpir = rgba("achievementTxtColorEventExpir");
    skin.achievementProgressBg = rgba("achievementProgressBg");
    skin.achievementProgressTxt = rgba("achievementProgressTxt");
    skin.btnBlueTextColor = rgba("btnBlueTextColor");
    skin.btnWhiteTextColor = rgba("btnWhiteTextColor");
}
