// Font opening, installed stand-ins for the game's font families, and glyph rendering.
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Finds, opens and caches fonts, and turns characters into glyph images with metrics. The public
// getters choose a file and then return the cached Font or build one; only a font that loads is
// cached, so a failed one is tried again at the next request. A face opened through SDL_ttf
// renders each character on first use and puts its ink in the shared GlyphAtlas, while a bitmap
// font gets its glyphs from its description file at load. The cache holds references and the
// getters return plain pointers, so a caller that keeps a Font past purgeCache needs a reference
// of its own.
constexpr const char* kInstalledDir = "/usr/share/fonts/truetype/dejavu/";
// The farthest a bitmap font's numbers may reach, in pixels of its page image.
constexpr int kMaxBitmapCoordinate = 1 << 16;
// The installed face with Chinese, Japanese and Korean glyphs (Debian's fonts-wqy-zenhei). It plays
// the system font, and fills in the code points the Latin faces lack.
constexpr const char* kCjkFace = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Families the game names by file, played by the installed DejaVu faces when the asset tree has
// no copy of its own.
const std::map<std::string, std::string>& standIns() {
    static const std::map<std::string, std::string> m = {
        {"WorkSans-Regular.ttf", "DejaVuSans.ttf"}, {"WorkSans-Medium.ttf", "DejaVuSans-Bold.ttf"},
        {"WorkSans-Light.ttf", "DejaVuSans-ExtraLight.ttf"}, {"Roboto-Light.ttf", "DejaVuSans.ttf"},
        {"Roboto-Regular.ttf", "DejaVuSans-Bold.ttf"},
    };
    return m;
}

std::map<std::string, RefPtr<Font>>& cache() {
    static std::map<std::string, RefPtr<Font>> fonts;
    return fonts;
}

bool ensureTTF() {
    // Checked first because SDL_ttf counts its starts, and repeated calls would push that count
    // up.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("cannot start SDL_ttf: %s", TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::string Font::resolvePath(const std::string& file) {
    if (file.empty()) return "";
    std::string full = FileUtils::shared().fullPathForFilename(file);
    if (!full.empty()) return full;
    std::string base = file.substr(file.find_last_of('/') + 1);
    auto it = standIns().find(base);
    if (it == standIns().end()) return "";
    std::string installed = std::string(kInstalledDir) + it->second;
    return FileUtils::shared().isFileExist(installed) ? installed : "";
}

int Font::pixelsFor(double size) { return clampToInt(std::round(size), 1, kMaxPixelSize, 1); }

Font* Font::get(const std::string& file, int pixelSize, int outline) {
    // Clamped before the cache key is made, so out-of-range requests share the entry of the
    // nearest allowed size.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    std::string path = resolvePath(file);
    if (path.empty()) {
        log("font file not found: %s", file.c_str());
        return nullptr;
    }
    return getResolved(path, pixelSize, outline, false);
}

Font* Font::getResolved(const std::string& path, int pixelSize, int outline, bool bold) {
    // Keyed by resolved path, so two names played by the same installed face share one Font. Size,
    // outline and weight belong in the key because they are set on the open face itself.
    std::string key = path + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline) + (bold ? "|b" : "");
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    auto font = RefPtr<Font>::adopt(new Font());
    if (!font->open(path, pixelSize, outline, bold)) return nullptr;
    fonts[key] = font;
    return font.get();
}

Font* Font::getSystem(const std::string& name, int pixelSize, int outline) {
    if (!name.empty() && name != "sans-serif-medium") {
        // resolvePath is asked first because get logs a missing file, and here a miss just moves
        // on to the next choice. A name that matches no file ends up with the system face.
        if (!resolvePath(name).empty()) return get(name, pixelSize, outline);
        if (!resolvePath(name + ".ttf").empty()) return get(name + ".ttf", pixelSize, outline);
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    if (FileUtils::shared().isFileExist(kCjkFace))
        return getResolved(kCjkFace, pixelSize, outline, name == "sans-serif-medium");
    // DejaVu has a bold file of its own, so the weight is chosen by file here; the single face
    // above has to be emboldened through the bold flag.
    const char* face = name == "sans-serif-medium" ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    return get(std::string(kInstalledDir) + face, pixelSize, outline);
}

Font* Font::getBitmap(const std::string& fntFile) {
    // The prefix keeps these keys apart from the path-based ones in the same map.
    std::string key = "fnt|" + fntFile;
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    std::string text = FileUtils::shared().getStringFromFile(fntFile);
    if (text.empty()) {
        log("bitmap font not found: %s", fntFile.c_str());
        return nullptr;
    }
    // The page image is looked for beside the description: "fonts/num.fnt" gives "fonts/", and a
    // bare file name gives an empty prefix.
    std::string dir = fntFile.substr(0, fntFile.find_last_of('/') + 1);
    auto font = RefPtr<Font>::adopt(new Font());
    Texture2D* page = nullptr;
    std::istringstream lines(text);
    std::string line;
    // Each line is a tag followed by key=value pairs; only what a label needs is read.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, word;
        words >> tag;
        std::map<std::string, std::string> kv;
        while (words >> word) {
            auto eq = word.find('=');
            if (eq == std::string::npos) continue;
            std::string v = word.substr(eq + 1);
            if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
            kv[word.substr(0, eq)] = v;
        }
        // Sizes and positions in the page image are held to what an image can measure.
        auto num = [&](const char* k) {
            return kv.count(k) ? parseIntClamped(kv[k].c_str(), -kMaxBitmapCoordinate, kMaxBitmapCoordinate) : 0;
        };
        // Only page 0 is used, and a char line counts only once that page has loaded, so the page
        // line has to come before the characters.
        if (tag == "common") {
            font->lineHeight_ = num("lineHeight");
            font->ascent_ = num("base");
        } else if (tag == "page" && num("id") == 0 && kv.count("file")) {
            page = TextureCache::shared().addImage(dir + kv["file"]);
        } else if (tag == "char" && page) {
            Glyph g;
            // A character without area, such as a space, has no texture but still moves the pen by
            // its advance.
            g.texture = num("width") > 0 && num("height") > 0 ? page : nullptr;
            g.atlasX = num("x");
            g.atlasY = num("y");
            g.width = num("width");
            g.height = num("height");
            g.left = num("xoffset");
            g.top = num("yoffset");
            g.advance = num("xadvance");
            // The id is not held to kMaxBitmapCoordinate, since code points reach beyond 65536.
            font->glyphs_[char32_t(kv.count("id") ? parseIntClamped(kv["id"].c_str()) : 0)] = g;
        }
    }
    if (!page || font->lineHeight_ <= 0) {
        log("bitmap font %s is damaged or its page image is missing", fntFile.c_str());
        return nullptr;
    }
    // ttf_ stays null in a bitmap font; kerning and glyph tell the two sorts apart by that.
    font->size_ = font->lineHeight_;
    fonts[key] = font;
    return font.get();
}

void Font::purgeCache() { cache().clear(); }

bool Font::open(const std::string& path, int size, int outline, bool bold) {
    if (!ensureTTF()) return false;
    ttf_ = TTF_OpenFont(path.c_str(), size);
    if (!ttf_) {
        log("cannot open font %s: %s", path.c_str(), TTF_GetError());
        return false;
    }
    size_ = size;
    outline_ = outline;
    path_ = path;
    bold_ = bold;
    if (bold) TTF_SetFontStyle(ttf_, TTF_STYLE_BOLD);
    TTF_SetFontOutline(ttf_, outline);
    TTF_SetFontHinting(ttf_, TTF_HINTING_LIGHT);
    ascent_ = TTF_FontAscent(ttf_);
    lineHeight_ = TTF_FontLineSkip(ttf_);
    kerning_ = TTF_GetFontKerning(ttf_) != 0;
    return true;
}

Font::~Font() {
    // Null for a bitmap font and for a face that failed to open.
    if (ttf_) TTF_CloseFont(ttf_);
}

int Font::kerning(char32_t a, char32_t b) const {
    if (!kerning_ || !ttf_) return 0;
    return TTF_GetFontKerningSizeGlyphs32(ttf_, a, b);
}

Font* Font::fallback() {
    if (!fallbackTried_) {
        // Set before the search and whatever its outcome, so a missing face is not looked for
        // again at each unknown character.
        fallbackTried_ = true;
        // A bold face borrows emboldened glyphs.
        const char* style = TTF_FontFaceStyleName(ttf_);
        // bold_ covers a face emboldened by open, the style name one whose file is already bold.
        // The name may be null.
        const bool bold = bold_ || (style && std::string(style).find("Bold") != std::string::npos);
        // The path test keeps the CJK face from becoming its own fallback.
        if (path_ != kCjkFace && FileUtils::shared().isFileExist(kCjkFace))
            fallback_ = getResolved(kCjkFace, size_, outline_, bold);
    }
    return fallback_.get();
}

const Glyph& Font::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    if (!ttf_) return glyphs_.emplace(cp, g).first->second;  // a bitmap font without this character
    // Control codes are not borrowed. A character that neither face provides goes on to be
    // rendered from this one.
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(ttf_, cp)) {
        if (Font* other = fallback(); other && TTF_GlyphIsProvided32(other->ttf_, cp)) {
            // Borrowed from the other face, moved so both faces share this one's baseline.
            g = other->glyph(cp);
            // top counts downwards from the top of the line: with an ascent of 20 here and 17 in
            // the other face, the glyph moves down by 3.
            g.top += ascent_ - other->ascent_;
            return glyphs_.emplace(cp, g).first->second;
        }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf_, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf_, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        // In this format, on a little-endian machine, the bytes lie in memory as R, G, B, A, so
        // the loops below find alpha at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            SDL_LockSurface(rgba);
            const auto* px = static_cast<const uint8_t*>(rgba->pixels);
            // Trim to the inked box so the atlas holds only what shows.
            int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
            // Rows are pitch bytes apart, which can be more than four times the width.
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x)
                    if (px[y * rgba->pitch + x * 4 + 3]) {
                        x0 = std::min(x0, x); x1 = std::max(x1, x);
                        y0 = std::min(y0, y); y1 = std::max(y1, y);
                    }
            // Without any ink x1 is still -1, and the glyph keeps just its advance.
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1;
                std::vector<uint8_t> block(size_t(w) * h * 4);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint8_t a = px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
                        uint8_t* d = &block[(size_t(y) * w + x) * 4];
                        d[0] = d[1] = d[2] = d[3] = a;  // white, premultiplied
                    }
                GlyphAtlas::Slot slot = GlyphAtlas::shared().add(w, h, block.data());
                if (slot.texture) {
                    g.texture = slot.texture;
                    g.atlasX = slot.x;
                    g.atlasY = slot.y;
                    g.width = w;
                    g.height = h;
                    // The rendered block starts left of the pen by the face's negative bearing and
                    // by the outline, and at the line's top (less the outline).
                    g.left = x0 - std::max(0, -minx) - outline_;
                    // With an outline of 2, ink that starts at row 5 gives a top of 3.
                    g.top = y0 - outline_;
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    }
    // Glyphs without an image are stored too, so each character is worked out once per font.
    return glyphs_.emplace(cp, g).first->second;
}

}  // namespace engine
