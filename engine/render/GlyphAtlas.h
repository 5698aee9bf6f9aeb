// Texture pages that collect rendered glyphs, so every label's text shares a few textures and
// batches with the sprites around it.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // The one atlas of the process.
    static GlyphAtlas& shared();

    struct Slot {
        Texture2D* texture = nullptr;
        int x = 0, y = 0;  // top-left pixel in the page
    };
    // Copies a w x h block of premultiplied RGBA into a page and says where it went; the texture is
    // null when the block is larger than a page.
    Slot add(int w, int h, const uint8_t* rgba);
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    std::vector<Page> pages_;
};

}  // namespace engine
