// Shelf packing of glyph blocks into texture pages, one pixel of gap between blocks so that
// linear filtering never bleeds a neighbour in.
#include "engine/render/GlyphAtlas.h"

namespace engine {

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Slot GlyphAtlas::add(int w, int h, const uint8_t* rgba) {
    constexpr int kGap = 1;
    if (w <= 0 || h <= 0 || w + kGap > kPageSize || h + kGap > kPageSize) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelfX + w + kGap > kPageSize) {  // next shelf
                p.shelfY += p.shelfH;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h + kGap <= kPageSize) {
                Slot s{p.texture.get(), p.shelfX + kGap, p.shelfY + kGap};
                p.texture->updatePixels(s.x, s.y, w, h, rgba);
                p.shelfX += w + kGap;
                if (h + kGap > p.shelfH) p.shelfH = h + kGap;
                return s;
            }
        }
        Page page;
        page.texture = RefPtr<Texture2D>::adopt(new Texture2D());
        std::vector<uint8_t> clear(size_t(kPageSize) * kPageSize * 4, 0);
        page.texture->init(clear.data(), kPageSize, kPageSize);
        pages_.push_back(std::move(page));
    }
    return {};
}

}  // namespace engine
