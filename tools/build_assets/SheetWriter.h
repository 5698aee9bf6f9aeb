// Packs frames into one sprite sheet (PNG + plist) and writes pictures and text files.
#pragma once

#include <string>
#include <vector>

#include "tools/build_assets/Canvas.h"
#include "tools/build_assets/Registry.h"

namespace assets {

// Draws the frames, packs them into a sheet of the given width (height the next power of two)
// and writes <dir>/<base>.png and <dir>/<base>.plist. False when a file cannot be written or the
// frames do not fit in maxHeight. Frames are placed in an order that depends only on their names
// and sizes.
bool writeSheet(const std::string& dir, const std::string& base, std::vector<Frame> frames, int width,
                int maxHeight = 2048);
// Writes a canvas as a PNG file, creating its folder.
bool savePng(const Canvas& c, const std::string& path);
// Writes a text file, creating its folder.
bool saveText(const std::string& text, const std::string& path);

}  // namespace assets
