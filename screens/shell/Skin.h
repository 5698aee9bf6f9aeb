// One visual theme as the code reads it: the colours that the board, the calendar rings and the
// achievement texts use often, typed once at load, and the whole theme JSON for everything else.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

struct Skin {
    // Cell backgrounds (alpha dropped), in the order of CellSprite::BgStyle 0 to 4.
    engine::Color3B cellBgColorNormal{0, 0, 0};
    engine::Color3B cellBgColorSelected{0, 0, 0};
    engine::Color3B cellBgColorSecSelected{0, 0, 0};
    engine::Color3B cellBgColorNumSelected{0, 0, 0};
    engine::Color3B cellBgColorError{0, 0, 0};
    // Cell digits and notes.
    engine::Color4B cellTxtColorFix{0, 0, 0, 0};
    engine::Color4B cellTxtColorFill{0, 0, 0, 0};
    engine::Color4B cellTxtColorError{0, 0, 0, 0};
    engine::Color4B cellTxtColorNote{0, 0, 0, 0};
    engine::Color4B cellTxtColorNoteHigh{0, 0, 0, 0};
    // The calendar day's progress ring (each channel 0 to 1).
    engine::Color4F dailyCirTrackColor{0, 0, 0, 0};
    engine::Color4F dailyCirProgressColor{0, 0, 0, 0};
    // Achievement and button texts.
    engine::Color4B achievementTxtColorNormal{0, 0, 0, 0};
    engine::Color4B achievementTxtColorTabOn{0, 0, 0, 0};
    engine::Color4B achievementTxtColorTabOff{0, 0, 0, 0};
    engine::Color4B achievementTxtColorEventDone{0, 0, 0, 0};
    engine::Color4B achievementTxtColorEventExpir{0, 0, 0, 0};
    engine::Color4B achievementProgressBg{0, 0, 0, 0};
    engine::Color4B achievementProgressTxt{0, 0, 0, 0};
    engine::Color4B btnBlueTextColor{0, 0, 0, 0};
    engine::Color4B btnWhiteTextColor{0, 0, 0, 0};
    // The parsed theme file, whole; null before the first load. Layouts are built with it.
    nlohmann::json json;

    // The texture of the theme's first sprite sheet: its ".plist" path with ".png" in place of every
    // ".plist"; "" when the theme lists no sheet.
    std::string getPngFile() const;
};

// Fills skin from a theme JSON: a copy of the whole JSON, then the typed colours read by name with
// vantor::getColor (a missing or malformed colour reads as opaque white).
void from_json(const nlohmann::json& json, Skin& skin);
