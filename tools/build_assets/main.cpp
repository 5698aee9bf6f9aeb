// Draws the game's own sprite frames and packs them into the common sprite sheet
// ("res/common.png" with its ".plist") in the assets folder: build_assets [ASSETS_DIR].
// The pictures are plain shapes; each frame a layout or widget names by file exists in the sheet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AssetDir.h"
#include "engine/render/Image.h"

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// One frame: its name in the sheet, its size and how its pixels are drawn.
struct Frame {
    std::string name;
    int width, height;
    // Gets a pixel position counted from the lower left corner, with y up, and the frame's size,
    // and returns that pixel's colour. It must accept each x below w and each y below h.
    std::function<Rgba(int x, int y, int w, int h)> paint;
};

// Coverage of a rounded rectangle of radius r at pixel centre (x + 0.5, y + 0.5), antialiased.
float roundedRect(int x, int y, int w, int h, float r) {
    const float px = x + 0.5f, py = y + 0.5f;
    // Finds the nearest point of the inner rectangle that lies r inside the edges, and the
    // distance to it decides the coverage. In an 80 x 80 frame with r = 24, pixel (40, 0) is 23.5
    // away and fully covered, while the corner pixel is about 33.2 away and empty. r must not
    // exceed half the width or height, or std::clamp would get its bounds reversed.
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    const float d = std::hypot(px - cx, py - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// Coverage of a disc centred in the frame, or of a ring when inner is above 0. The outer radius is
// half a pixel less than half the shorter side, which leaves room for the soft edge: in 80 x 80 it
// is 39.5, and pixel (0, 40) gets about 0.5.
float disc(int x, int y, int w, int h, float inner = 0) {
    const float px = x + 0.5f - w / 2.0f, py = y + 0.5f - h / 2.0f;
    const float d = std::hypot(px, py), outer = std::min(w, h) / 2.0f - 0.5f;
    float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
    if (inner > 0) a *= std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
    return a;
}

// Coverage of a line of half-width t through the two points.
float stroke(float px, float py, float ax, float ay, float bx, float by, float t) {
    const float vx = bx - ax, vy = by - ay;
    // u is how far along the line the nearest point lies, from 0 at a to 1 at b. Clamping it gives
    // the line round ends. The two points must differ, because the squared length is the divisor.
    const float u = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float d = std::hypot(px - (ax + u * vx), py - (ay + u * vy));
    return std::clamp(t - d + 0.5f, 0.0f, 1.0f);
}

// Coverage scales just the alpha and leaves the colour channels whole, so edge pixels keep the
// full colour and are not premultiplied. Coverage has to be within 0 to 1 for the result to fit a
// byte.
Rgba shade(Rgba c, float coverage) { return {c.r, c.g, c.b, static_cast<uint8_t>(c.a * coverage)}; }

// Returns a painter that holds its own copies of colour and radius, since it is stored in a Frame
// and called long after this function returns.
auto panel(Rgba c, float radius) {
    return [c, radius](int x, int y, int w, int h) { return shade(c, roundedRect(x, y, w, h, radius)); };
}

auto round(Rgba c, float inner = 0) {
    return [c, inner](int x, int y, int w, int h) { return shade(c, disc(x, y, w, h, inner)); };
}

// A white cross of two strokes.
Rgba cross(int x, int y, int w, int h) {
    const float px = x + 0.5f, py = y + 0.5f, m = w * 0.25f;
    // Takes the larger of the two coverages rather than their sum, which would pass 1 where the
    // strokes meet and overflow the alpha byte.
    const float a = std::max(stroke(px, py, m, m, w - m, h - m, 2.5f), stroke(px, py, w - m, m, m, h - m, 2.5f));
    return shade({255, 255, 255, 255}, a);
}

// A rounded tile with a letter-like bar, for share icons.
auto badge(Rgba c) {
    return [c](int x, int y, int w, int h) {
        const float tile = roundedRect(x, y, w, h, w * 0.2f);
        const float mark = stroke(x + 0.5f, y + 0.5f, w * 0.5f, h * 0.28f, w * 0.5f, h * 0.72f, w * 0.07f);
        Rgba out = shade(c, tile);
        if (mark > 0 && tile > 0) {
            // Moves each channel towards white by the bar's coverage and leaves the alpha to the
            // tile. With mark = 0.5, a red of 59 becomes 59 + 98 = 157.
            out.r = static_cast<uint8_t>(out.r + (255 - out.r) * mark);
            out.g = static_cast<uint8_t>(out.g + (255 - out.g) * mark);
            out.b = static_cast<uint8_t>(out.b + (255 - out.b) * mark);
        }
        return out;
    };
}

const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlue{67, 122, 238, 255};

std::vector<Frame> frames() {
    return {
        // Framework: dialog background (nine-slice, insets 30), close icon, toast background, calendar selector.
        {"dialog/bg.png", 80, 80, panel(kWhite, 24)},
        {"ic_close_white.png", 48, 48, cross},
        {"toast_bg.png", 40, 40, panel({30, 30, 30, 220}, 16)},
        {"calendar/selector.png", 80, 80, round(kBlue)},
        // Common buttons and tabs (single nine-slices).
        {"common/btn_blue.png", 60, 60, panel(kBlue, 24)},
        {"common/tab_blue.png", 40, 40, panel(kBlue, 12)},
        {"tab_white.png", 40, 40, panel(kWhite, 12)},
        // Share targets.
        {"share/fb.png", 64, 64, badge({59, 89, 152, 255})},
        {"share/twitter.png", 64, 64, badge({29, 161, 242, 255})},
        {"share/qq.png", 64, 64, badge({18, 183, 245, 255})},
        {"share/wx_chat.png", 64, 64, badge({9, 187, 7, 255})},
        {"share/wx_moment.png", 64, 64, badge({80, 180, 60, 255})},
        {"share/share.png", 64, 64, badge({120, 120, 120, 255})},
    };
}

// The pointer refers into the vector given to pack(), so that vector must outlive the placements
// and must not grow or be reordered meanwhile.
struct Placed {
    const Frame* frame;
    int x, y;
};

// Shelf packing, tallest first, one pixel of padding around each frame.
std::vector<Placed> pack(const std::vector<Frame>& all, int sheetWidth, int& sheetHeight) {
    std::vector<const Frame*> order;
    for (const Frame& f : all) order.push_back(&f);
    // With the tallest first, later frames on a shelf are no higher than its first one. The stable
    // sort keeps frames of equal height in list order, so the same list gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) { return a->height > b->height; });
    std::vector<Placed> out;
    int x = 1, y = 1, shelf = 0;
    for (const Frame* f : order) {
        // Starts a new shelf when the frame and its padding don't fit. With a width of 256, two
        // frames of 80 and one of 64 leave x at 228, so the next 64 wraps to y = 82. A frame may
        // be at most sheetWidth - 2 wide, as a wider one would be placed past the edge even on an
        // empty shelf.
        if (x + f->width + 1 > sheetWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        out.push_back({f, x, y});
        x += f->width + 1;
        shelf = std::max(shelf, f->height);
    }
    // Doubles until the last shelf and its padding fit, so the height is a power of two. The
    // present list needs 253 rows and gets 256.
    sheetHeight = 1;
    while (sheetHeight < y + shelf + 1) sheetHeight *= 2;
    return out;
}

std::string plistOf(const std::vector<Placed>& placed, const std::string& texture, int w, int h) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    std::vector<Placed> sorted = placed;
    // Sorting by name keeps the entries in a steady order even when a size change moves frames
    // about the sheet. Names must be unique, because they become the dictionary's keys.
    std::sort(sorted.begin(), sorted.end(), [](const Placed& a, const Placed& b) { return a.frame->name < b.frame->name; });
    for (const Placed& p : sorted) {
        const Frame& f = *p.frame;
        char buf[512];
        // Frames are stored whole and unturned, hence the zero offset and a source rectangle equal
        // to the full size. The buffer cuts an entry at 511 characters, so frame names have to
        // stay short.
        std::snprintf(buf, sizeof buf,
                      "<key>%s</key>\n<dict>\n<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
                      "<key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                      "<key>sourceSize</key><string>{%d,%d}</string>\n</dict>\n",
                      f.name.c_str(), p.x, p.y, f.width, f.height, f.width, f.height, f.width, f.height);
        s += buf;
    }
    char meta[256];
    std::snprintf(meta, sizeof meta,
                  "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
                  "<key>size</key><string>{%d,%d}</string>\n<key>textureFileName</key><string>%s</string>\n"
                  "</dict>\n</dict>\n</plist>\n",
                  w, h, texture.c_str());
    return s + meta;
}

}  // namespace

// Exits with 0 on success or after the help text, 2 for a wrong argument or no assets folder, and
// 1 when a folder or file can't be made.
int main(int argc, char** argv) {
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: build_assets [ASSETS_DIR]\n"
                        "  draws the common sprite sheet into ASSETS_DIR/res/common.png and .plist (res/ is\n"
                        "  made when missing); default: the assets folder, $SUDOKU_ASSET_DIR or the one\n"
                        "  beside the program\n");
            return 0;
        }
        // Refuses unknown options and a second folder. An empty argument passes and leaves assets
        // empty, so the folder is then searched for as if none had been given.
        if ((!arg.empty() && arg[0] == '-') || !assets.empty()) {
            std::fprintf(stderr, "build_assets: unexpected argument %s (see --help)\n", arg.c_str());
            return 2;
        }
        assets = arg;
    }
    if (assets.empty()) assets = engine::findAssetDir();
    if (assets.empty()) {
        std::fprintf(stderr, "build_assets: no assets folder found: give ASSETS_DIR or set SUDOKU_ASSET_DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(assets + "/res", ec);
    // This check decides, not the result of create_directories, which returns false when the
    // folder already exists.
    if (!std::filesystem::is_directory(assets + "/res", ec)) {
        std::fprintf(stderr, "build_assets: cannot make the folder %s/res\n", assets.c_str());
        return 1;
    }
    const std::vector<Frame> all = frames();
    const int width = 256;
    int height = 0;
    const std::vector<Placed> placed = pack(all, width, height);
    engine::Image sheet(width, height);
    for (const Placed& p : placed) {
        // Walks the image rows from the top while the painter counts from the bottom: in a frame
        // 48 high, row 0 asks for y = 47. Without the flip, pictures would come out upside down.
        for (int y = 0; y < p.frame->height; ++y) {
            for (int x = 0; x < p.frame->width; ++x) {
                // Frames are drawn with y up; the image's rows run top down.
                Rgba c = p.frame->paint(x, p.frame->height - 1 - y, p.frame->width, p.frame->height);
                sheet.setPixel(p.x + x, p.y + y, c.r, c.g, c.b, c.a);
            }
        }
    }
    const std::string png = assets + "/res/common.png", plist = assets + "/res/common.plist";
    // The picture is saved before its plist, so if this fails the old plist is left untouched.
    if (!sheet.saveToPNG(png)) {
        std::fprintf(stderr, "build_assets: cannot write %s\n", png.c_str());
        return 1;
    }
    std::ofstream out(plist);
    out << plistOf(placed, "common.png", width, height);
    // The flush pushes buffered text out, so a full disk shows here. A file that couldn't be
    // opened is caught too, because writing to it has already put the stream in a failed state.
    if (!out.flush()) {
        std::fprintf(stderr, "build_assets: cannot write %s\n", plist.c_str());
        return 1;
    }
    std::printf("wrote %s and %s: %zu frames in %d x %d\n", png.c_str(), plist.c_str(), all.size(), width, height);
    return 0;
}
