// Shelf packing, trimming, the plist of a sheet and file output.
#include "tools/build_assets/SheetWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/Image.h"

namespace assets {
namespace {

// Draws frames on their own canvases, packs the kept parts into shelves and writes the picture
// with a plist that describes it. A Drawn carries one frame through these steps: the workers fill
// its canvas and kept box, packing sets its place, and the copy and the plist read both. It only
// points at its Frame, so the frame list must stay unchanged while the Drawn is in use.
struct Drawn {
    const Frame* frame;
    Canvas canvas;
    int tx = 0, ty = 0, tw = 0, th = 0;  // the kept part of the canvas
    int x = 0, y = 0;                    // where it sits in the sheet
};

void makeFolder(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent folder, so there is nothing to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

// The box of pixels that are not fully transparent (the whole frame when it is empty).
void trimBox(Drawn& d) {
    const Canvas& c = d.canvas;
    // The box starts inside out, so the first visible pixel sets all four sides; x1 still at -1
    // afterwards means there was none.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y).a) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) {
        d.tx = d.ty = 0, d.tw = c.width(), d.th = c.height();
        return;
    }
    // Both corners are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    d.tx = x0, d.ty = y0, d.tw = x1 - x0 + 1, d.th = y1 - y0 + 1;
}

}  // namespace

bool savePng(const Canvas& c, const std::string& path) {
    engine::Image img(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.at(x, y);
            // Clears the colour left in fully transparent pixels, so it cannot change the file.
            if (p.a == 0) p = {0, 0, 0, 0};
            img.setPixel(x, y, p.r, p.g, p.b, p.a);
        }
    makeFolder(path);
    return img.saveToPNG(path);
}

bool saveText(const std::string& text, const std::string& path) {
    makeFolder(path);
    // Binary mode keeps line ends as written on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

bool writeSheet(const std::string& dir, const std::string& base, std::vector<Frame> frames, int width,
                int maxHeight) {
    // Sorting by name puts duplicates side by side for the check below and fixes the order of the
    // plist entries.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].name == frames[i - 1].name) {
            std::fprintf(stderr, "%s: frame %s is drawn twice\n", base.c_str(), frames[i].name.c_str());
            return false;
        }
    }
    std::vector<Drawn> drawn;
    // The workers and the packing order refer to elements of this vector, so it must not grow once
    // they start.
    drawn.reserve(frames.size());
    for (const Frame& f : frames) drawn.push_back(Drawn{&f, Canvas(f.w, f.h)});
    // Frames are drawn on a few threads; each draws only into its own canvas, so the result does
    // not depend on the order.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each next++ hands an index to exactly one thread, so no two draw the same frame. Draw
        // functions still run at the same time and must not change shared state.
        for (size_t i = next++; i < drawn.size(); i = next++) {
            Drawn& d = drawn[i];
            d.frame->draw(d.canvas);
            if (d.frame->trim)
                trimBox(d);
            else
                d.tw = d.frame->w, d.th = d.frame->h;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(work);
    // All sizes must be final before packing reads them.
    for (std::thread& t : threads) t.join();
    // Tallest first, then by name; shelves left to right with one pixel of gap.
    std::vector<Drawn*> order;
    for (Drawn& d : drawn) order.push_back(&d);
    // The sort is stable, so frames of equal height keep their name order and the layout repeats
    // from run to run.
    std::stable_sort(order.begin(), order.end(), [](const Drawn* a, const Drawn* b) { return a->th > b->th; });
    int x = 1, y = 1, shelf = 0;
    for (Drawn* d : order) {
        // The 2 is the gap pixel on either side.
        if (d->tw + 2 > width) {
            std::fprintf(stderr, "%s: frame %s is wider than the sheet\n", base.c_str(), d->frame->name.c_str());
            return false;
        }
        // Opens a new shelf below the tallest frame of the last one. At width 100, frames of
        // 60x40, 30x40 and 20x20 go to (1,1), (62,1) and, since 93 + 20 + 1 exceeds 100, to
        // (1,42).
        if (x + d->tw + 1 > width) x = 1, y += shelf + 1, shelf = 0;
        d->x = x, d->y = y;
        x += d->tw + 1;
        shelf = std::max(shelf, d->th);
    }
    // Rows used are the last shelf's top, its height and a gap: 42 + 20 + 1 = 63 gives a height of
    // 64.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    if (height > maxHeight) {
        std::fprintf(stderr, "%s: frames need %d rows, more than %d\n", base.c_str(), y + shelf + 1, maxHeight);
        return false;
    }
    Canvas sheet(width, height);
    for (const Drawn& d : drawn)
        for (int yy = 0; yy < d.th; ++yy)
            for (int xx = 0; xx < d.tw; ++xx) sheet.set(d.x + xx, d.y + yy, d.canvas.at(d.tx + xx, d.ty + yy));

    // Without a slash, find_last_of() gives npos and adding 1 wraps to 0, so the whole base is
    // kept.
    const std::string name = base.substr(base.find_last_of('/') + 1);
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Drawn& d : drawn) {
        const Frame& f = *d.frame;
        // The offset moves the kept part from the middle of the untrimmed frame, y up.
        const float ox = d.tx + d.tw / 2.0f - f.w / 2.0f, oy = f.h / 2.0f - (d.ty + d.th / 2.0f);
        char buf[768];
        // For a 100x100 frame with a kept part of 60x40 at (10,20), the offset is 10 + 30 - 50 =
        // -10 and 50 - (20 + 20) = 10.
        std::snprintf(buf, sizeof buf,
                      "<key>%s</key>\n<dict>\n<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "<key>offset</key><string>{%g,%g}</string>\n<key>rotated</key><false/>\n"
                      "<key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "<key>sourceSize</key><string>{%d,%d}</string>\n</dict>\n",
                      f.name.c_str(), d.x, d.y, d.tw, d.th, ox, oy, d.tx, d.ty, d.tw, d.th, f.w, f.h);
        s += buf;
    }
    char meta[512];
    std::snprintf(meta, sizeof meta,
                  "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
                  "<key>size</key><string>{%d,%d}</string>\n<key>textureFileName</key><string>%s.png</string>\n"
                  "</dict>\n</dict>\n</plist>\n",
                  width, height, name.c_str());
    s += meta;
    const std::string png = dir + "/" + base + ".png", plist = dir + "/" + base + ".plist";
    // The picture goes first; if it fails, the plist is not written.
    if (!savePng(sheet, png) || !saveText(s, plist)) return false;
    std::printf("wrote %s: %zu frames in %d x %d\n", plist.c_str(), drawn.size(), width, height);
    return true;
}

}  // namespace assets
