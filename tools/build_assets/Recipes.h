// Small helpers the recipe files share: panels, button families and icon pairs.
#pragma once

#include <string>
#include <vector>

#include "tools/build_assets/Canvas.h"
#include "tools/build_assets/Icons.h"
#include "tools/build_assets/Palette.h"
#include "tools/build_assets/Registry.h"

namespace assets {

// A rounded panel filling the frame, with an optional border of the given width.
Frame panelFrame(const std::string& name, int w, int h, float radius, Rgba fill, Rgba border = {}, float borderWidth = 0);
// A nine-slice button background family: <base>_nor.png, <base>_click.png (darker) and <base>_disable.png.
void buttonFamily(std::vector<Frame>& out, const std::string& base, int w, int h, float radius, Rgba nor,
                  Rgba click, Rgba disable, Rgba border = {});
// An icon pair <base>_nor.png and <base>_click.png of a pictogram.
void iconPair(std::vector<Frame>& out, const std::string& base, int size, const std::string& pictogram, Rgba nor,
              Rgba click);
// A single icon frame of a pictogram.
Frame iconFrame(const std::string& name, int size, const std::string& pictogram, Rgba colour);
// A soft drop shadow under a rounded box (drawn first).
void shadow(Canvas& c, float x, float y, float w, float h, float radius, uint8_t strength);

}  // namespace assets
