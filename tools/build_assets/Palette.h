// The two themes' drawing colours. The theme files under assets/skin use the same values, so the
// sheets and the colours the code reads agree.
#pragma once

#include <string>
#include <vector>

#include "tools/build_assets/Canvas.h"

namespace assets {

struct Palette {
    std::string name;  // "default" or "midnight": the theme's folder under res/
    bool dark = false;
    Rgba bg, surface, surface2, line, text, text2, text3;
    Rgba blue, blueDown, blueOff, blueText;      // filled (primary) buttons
    Rgba white, whiteDown, whiteOff, whiteText;  // plain (secondary) buttons
    Rgba green, red, orange, yellow, gold, purple;
    Rgba cell;  // the board cell's base
};

// Light first, then dark.
const std::vector<Palette>& palettes();
// The light palette, used for frames that look the same in every theme.
const Palette& neutral();

}  // namespace assets
