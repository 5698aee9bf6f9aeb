// A TrueType face at one pixel size (and outline width), opened through SDL_ttf, with its glyphs
// rendered once into the shared glyph atlas.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Glyph {
    Texture2D* texture = nullptr;  // null for blank glyphs (spaces)
    int atlasX = 0, atlasY = 0;    // top-left pixel of the bitmap in the atlas page
    int width = 0, height = 0;     // bitmap size
    int left = 0, top = 0;         // bitmap's top-left corner from the pen position on the line's top
    int advance = 0;
};

class Font : public Ref {
public:
    // The font of a file (through the asset search path, or a known family's installed stand-in)
    // at a size, shared by everyone asking for the same; null (with a log line) when it cannot be opened.
    static Font* get(const std::string& file, int pixelSize, int outline = 0);
    // The font behind a system font name: "" is the regular face, "sans-serif-medium" the bold one
    // (the installed CJK face when there is one, so Chinese, Japanese and Korean show); another
    // name is tried as a file first.
    static Font* getSystem(const std::string& name, int pixelSize, int outline = 0);
    // A bitmap font from a ".fnt" description (text form) and its page image; null (with a log
    // line) when either cannot be read.
    static Font* getBitmap(const std::string& fntFile);
    // The file that would be opened for a font file name, "" when there is none.
    static std::string resolvePath(const std::string& file);
    // Closes every font (glyphs already in the atlas stay).
    static void purgeCache();
    // The largest pixel size and outline a font is opened at; larger asks are held to them, since
    // every glyph of such a face would fill the atlas.
    static constexpr int kMaxPixelSize = 1024;
    static constexpr int kMaxOutline = 64;
    // A point size from text or layout as a pixel size: rounded and held to 1..kMaxPixelSize.
    static int pixelsFor(double size);

    ~Font() override;

    int pixelSize() const { return size_; }
    int outline() const { return outline_; }
    // Distance from the line's top to the baseline, and from one line's top to the next.
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }
    // The glyph of a code point (rendered on first use). A code point the face lacks comes from the
    // installed CJK face at the same size; when that lacks it too, the face's own fallback box shows.
    const Glyph& glyph(char32_t cp);
    // Extra advance between two code points.
    int kerning(char32_t a, char32_t b) const;

private:
    Font() = default;
    // The shared font of a resolved path; bold adds the library's emboldening (for a face without a bold cut).
    static Font* getResolved(const std::string& path, int pixelSize, int outline, bool bold);
    bool open(const std::string& path, int size, int outline, bool bold);
    // The CJK face at this font's size, opened on first need; null when not installed or for itself.
    Font* fallback();
    TTF_Font* ttf_ = nullptr;
    RefPtr<Font> fallback_;
    bool fallbackTried_ = false, bold_ = false;
    std::string path_;
    int size_ = 0, outline_ = 0, ascent_ = 0, lineHeight_ = 0;
    bool kerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
