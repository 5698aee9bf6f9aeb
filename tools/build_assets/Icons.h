// Pictograms shared by the recipe files: each is a shape filling a square of side s at (x, y).
#pragma once

#include <string>
#include <vector>

#include "tools/build_assets/Canvas.h"

namespace assets {

// The names pictogram() knows, e.g. "gear", "chart", "pencil".
const std::vector<std::string>& pictogramNames();
// The named pictogram in the square; an empty shape for an unknown name.
Shape pictogram(const std::string& name, float x, float y, float s);
// A faceted gem (the diamond of the hint credits) drawn into c in the square.
void drawDiamond(Canvas& c, float x, float y, float s, bool muted = false);
// A trophy cup in the square in the given body colour.
void drawCup(Canvas& c, float x, float y, float s, Rgba body, Rgba shade);

}  // namespace assets
