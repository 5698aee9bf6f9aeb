// The sprite sheets: both themes hold the same frames, none of them is also in the common sheet,
// every frame the screens look up by name is there, the jigsaw pieces interlock under the turns
// and flips the pieces get, and a rebuild of the assets gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/PlistReader.h"
#include "engine/render/Image.h"
#include "tests/assets/AssetIndex.h"
#include "tests/support/TestEnv.h"

namespace {

using assets_tests::AssetIndex;
using assets_tests::numbers;
using assets_tests::readText;

// The sheets are checked by frame name through AssetIndex, by pixels for the jigsaw pieces, and
// byte by byte against a fresh build. requiredFrames spells out a fixed list of names, with loops
// for the numbered ones, for the first test to look up. The jigsaw test reads four piece shapes
// into PieceFrame, lays out whole grids with orientationOf and sums the opacity at sample points,
// so a wrong turn shows up as a gap or an overlap. The rebuild test exists only when
// SUDOKU_BUILD_ASSETS is defined.
class SheetsTest : public testing_support::EngineTest {};

std::vector<std::string> requiredFrames() {
    std::vector<std::string> f = {
        "dialog/bg.png", "ic_close_white.png", "toast_bg.png", "calendar/selector.png", "share/fb.png",
        "share/twitter.png", "share/qq.png", "share/wx_chat.png", "share/wx_moment.png", "share/share.png",
        "cell_white.png", "game/highlight.png", "hint/intro_dot_white.png", "game/btn_pause.png",
        "game/btn_note_number_bg.png", "game/btn_note_number_bg_click.png", "hint/focus_frame.png",
        "hint/slide_dot_white.png", "tutorial/focus_frame.png", "win/icon_done_MrQuillo.png", "win/bg_mask.png",
        "game/icon_pause.png", "statistics/icon_streak_best.png", "game/icon_diamond_with_plus.png",
        "game/btn_status_fill.png", "shop/pic_diamond_1.png", "common/btn_blue.png", "common/tab_blue.png",
        "tab_white.png", "home/icon_star_on_card_done.png", "timer_on_card.png", "timer_on_card_2.png", "loading.png",
        "theme/icon_theme_light.png", "theme/icon_theme_dark.png", "theme/theme_tick.png", "hint/slide_dot_blue.png",
        "hint/slide_dot_gray.png", "achv/icon_achievement_section.png", "achv/process_bar_bg.png", "achv/bar_bg.png",
        "achv/arrow.png", "achv/ad_mask_night.png", "calendar/calendar_coin.png", "calendar_focus_white.png",
        "calendar_circle_white.png", "light_flash.png", "event_img_popup_how.png", "event_empty.png",
        "bg_countdown_number_disabled.png", "bg_me_card.png", "ic_ribbon.png"};
    auto add = [&](const std::string& s) { f.push_back(s); };
    for (int d = 1; d <= 9; ++d)
        for (const char* p : {"num/note_bold_", "num/note_nor_", "num/label_"}) add(p + std::to_string(d) + ".png");
    for (int i = 1; i <= 4; ++i) add("tutorial/finger_ani_" + std::to_string(i) + ".png");
    for (const char* tab : {"home", "daily", "me"})
        for (const char* s : {"_fill.png", "_line.png"}) add(std::string("navigation/nav_") + tab + s);
    for (const char* s : {"icon_game_started", "icon_game_won", "icon_game_win_rate", "icon_game_win_rate_cross",
                          "icon_time_best", "icon_time_average", "icon_streak_current", "icon_streak_best"})
        add(std::string("statistics/") + s + ".png");
    for (const char* c : {"blue", "orange", "green", "blue_up"}) add(std::string("how_to_play/label_with_arrow_") + c + ".png");
    for (int i = 1; i <= 3; ++i) add("how_to_play/p" + std::to_string(i) + "_mr_quillo.png");
    const std::pair<const char*, int> groups[] = {{"rookie", 9}, {"ad", 6},      {"in", 6},       {"ho", 6},
                                                  {"pro", 6},    {"ins", 6},     {"life", 3},     {"speeder", 9},
                                                  {"perfect", 24}, {"bw", 12},   {"dc", 6},       {"pe", 6}};
    // Counts items, not frames: the group sizes above add up to 99, and each item has a _nor and a
    // _dis picture, so 198 names are added. A changed group size has to change the expected 99 as
    // well.
    int items = 0;
    for (const auto& [prefix, n] : groups)
        for (int i = 1; i <= n; ++i, ++items)
            for (const char* s : {"_nor.png", "_dis.png"}) add(std::string("icons/") + prefix + "_" + std::to_string(i) + s);
    EXPECT_EQ(items, 99);
    for (int m = 1; m <= 12; ++m)
        for (const char* s : {"_on.png", "_off.png", "_off_gray.png"}) add("icon_cup_" + std::to_string(m) + s);
    for (int e = 1; e <= 5; ++e)
        for (int k = 1; k <= 2; ++k) add("event_" + std::to_string(e) + "/event_img_popup_" + std::to_string(k) + ".png");
    for (int p = 1; p <= 4; ++p) {
        const std::string base = "puzzle_piece_" + std::to_string(p);
        add(base + ".png");
        add(base + "_not_done.png");
        for (int v = 1; v <= (p == 4 ? 2 : 4); ++v) add(base + "_done_" + std::to_string(v) + ".png");
    }
    return f;
}

TEST_F(SheetsTest, EveryFrameTheScreensLookUpIsInEachTheme) {
    const AssetIndex& a = AssetIndex::shared();
    for (const std::string& name : requiredFrames())
        for (const char* theme : {"default", "midnight"}) EXPECT_TRUE(a.hasFrame(theme, name)) << theme << ": " << name;
}

TEST_F(SheetsTest, ThemesHoldTheSameFramesAndNoneIsAlsoCommon) {
    const AssetIndex& a = AssetIndex::shared();
    EXPECT_EQ(a.themeFrames.at("default"), a.themeFrames.at("midnight"));
    for (const auto& [theme, frames] : a.themeFrames)
        for (const std::string& f : frames) EXPECT_FALSE(a.common.count(f)) << f << " is in res/common and " << theme;
    // Sheet by sheet, too: the i-th sheet of one theme matches the i-th of the other.
    const auto& d = a.themes.at("default")["plistFiles"];
    const auto& m = a.themes.at("midnight")["plistFiles"];
    ASSERT_EQ(d.size(), m.size());
    // The sets compared above are unions, which would stay equal if a frame moved to another sheet
    // in one theme alone; here the order of plistFiles has to agree too.
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(AssetIndex::framesOf(a.root / d[i].get<std::string>()), AssetIndex::framesOf(a.root / m[i].get<std::string>()));
}

// One piece frame of the pieces sheet: the kept part of the picture inside its untrimmed size.
struct PieceFrame {
    // sheetX and sheetY place the kept part in the sheet, keptX and keptY place it in the
    // untrimmed frame of size w by h. The jigsaw test fills the fields by position, so their order
    // matters.
    int sheetX = 0, sheetY = 0, keptX = 0, keptY = 0, keptW = 0, keptH = 0, w = 0, h = 0;
};

// Shape and turn of a piece as the event screens place it, from its place in a c × r grid.
struct Orientation {
    // Index into the jigsaw test's shapes: 0 is the corner, 1 and 2 are the edge pieces and 3 is
    // the inner piece, read from puzzle_piece_1 to puzzle_piece_4.
    int style;
    float rotation;  // clockwise degrees
    bool flipX, flipY;
};

Orientation orientationOf(int index, int c, int r) {
    // Cells are numbered row by row from the top left: index 7 in a 3 x 3 grid is column 1, row 2.
    // Both sides must be at least 2, or one cell would be two corners at once.
    const int col = index % c, row = index / c;
    const bool cOdd = c % 2, rOdd = r % 2;
    // Corners come first because they would also satisfy the edge tests further down.
    if (row == 0 && col == 0) return {0, 0, false, false};
    if (row == 0 && col == c - 1) return cOdd ? Orientation{0, 0, true, false} : Orientation{0, 90, false, false};
    if (row == r - 1 && col == 0) return rOdd ? Orientation{0, 0, false, true} : Orientation{0, -90, false, false};
    if (row == r - 1 && col == c - 1)
        return cOdd != rOdd ? Orientation{0, 90, true, false} : Orientation{0, 180, false, false};
    // Edge styles alternate along each side. On the bottom the pattern depends on whether the row
    // count is odd, on the right on whether the column count is: index 7 of 3 x 3 gets style 1,
    // while index 13 of 4 x 4, also in column 1 of the bottom row, gets style 2.
    if (row == 0) return {col % 2 == 0 ? 2 : 1, 0, false, false};
    if (row == r - 1) return {(rOdd ? col % 2 == 0 : col % 2 == 1) ? 2 : 1, 180, false, false};
    if (col == 0) return {row % 2 == 1 ? 2 : 1, -90, false, false};
    if (col == c - 1) return {(cOdd ? row % 2 == 1 : row % 2 == 0) ? 2 : 1, 90, false, false};
    return {3, (row + col) % 2 == 0 ? 0.0f : 90.0f, false, false};
}

TEST_F(SheetsTest, JigsawPiecesInterlockInEveryGrid) {
    const AssetIndex& a = AssetIndex::shared();
    const std::string text = readText(a.root / "res/default/pieces.plist");
    nlohmann::json doc = engine::readPlistData(text.data(), text.size());
    engine::Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile((a.root / "res/default/pieces.png").string()));
    PieceFrame shapes[4];
    for (int s = 0; s < 4; ++s) {
        const nlohmann::json& f = doc["frames"]["puzzle_piece_" + std::to_string(s + 1) + ".png"];
        const std::vector<int> frame = numbers(f["frame"]), kept = numbers(f["sourceColorRect"]), size = numbers(f["sourceSize"]);
        ASSERT_EQ(frame.size(), 4u);
        shapes[s] = {frame[0], frame[1], kept[0], kept[1], kept[2], kept[3], size[0], size[1]};
    }
    // The alpha (0–1) of a shape at a point of its untrimmed frame, (0, 0) its top-left corner.
    auto alphaAt = [&](const PieceFrame& p, float u, float v) {
        // The kept offset is taken off because the trimmed margins are not in the sheet; a point
        // in them counts as transparent. With keptX 10, u = 12.7 reads column 2 of the kept part.
        const int x = int(std::floor(u)) - p.keptX, y = int(std::floor(v)) - p.keptY;
        if (x < 0 || y < 0 || x >= p.keptW || y >= p.keptH) return 0.0f;
        return (sheet.pixelAt(p.sheetX + x, p.sheetY + y) & 0xFF) / 255.0f;
    };
    const float body = 300;
    // The grids cover each mix of odd and even column and row counts, which orientationOf branches
    // on; 3 x 3 is the smallest with an inner piece.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {4, 4}, {3, 4}, {4, 3}, {5, 5}, {2, 3}}) {
        SCOPED_TRACE(std::to_string(c) + " x " + std::to_string(r));
        int gaps = 0, overlaps = 0;
        // A sample every 4 pixels gives 150 by 150 points for a 2 x 2 grid. The coordinates end in
        // .5, so none falls on a cell border at a multiple of 300.
        for (float y = 1.5f; y < r * body; y += 4) {
            for (float x = 1.5f; x < c * body; x += 4) {
                float sum = 0;
                for (int i = 0; i < c * r; ++i) {
                    const Orientation o = orientationOf(i, c, r);
                    const PieceFrame& p = shapes[o.style];
                    // Into the piece's frame: undo the turn, then the flips.
                    const float dx = x - ((i % c) + 0.5f) * body, dy = y - ((i / c) + 0.5f) * body;
                    // The negative angle undoes a clockwise turn with y pointing down: for
                    // rotation 90, a point 100 below the centre, (0, 100), comes back as (100, 0),
                    // to the right of it.
                    const float t = -o.rotation * 3.14159265f / 180;
                    float u = dx * std::cos(t) - dy * std::sin(t), v = dx * std::sin(t) + dy * std::cos(t);
                    // The flips are undone last because a piece is flipped first and turned
                    // afterwards; the order matters for the corner that has both, as in the 3 x 4
                    // grid.
                    if (o.flipX) u = -u;
                    if (o.flipY) v = -v;
                    if (std::abs(u) < p.w / 2.0f && std::abs(v) < p.h / 2.0f) sum += alphaAt(p, u + p.w / 2.0f, v + p.h / 2.0f);
                }
                // Where pieces fit, the opacities add up to about 1. Soft edges may share it as
                // 0.5 + 0.5, while 0.2 + 0.3 counts as a gap and two solid pieces, giving 2, as an
                // overlap.
                if (sum < 0.6f) ++gaps;
                if (sum > 1.4f) ++overlaps;
            }
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(overlaps, 0);
    }
}

#ifdef SUDOKU_BUILD_ASSETS
// Every file the asset builder writes, compared with the tree's copy.
TEST_F(SheetsTest, ARebuildGivesTheSameBytes) {
    const std::string list = dir.path() + "FRAMES.md";
    const std::string command =
        std::string("\"") + SUDOKU_BUILD_ASSETS + "\" \"" + dir.path() + "assets\" \"" + list + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path built = dir.path() + "assets";
    int files = 0;
    // Only built files are walked, so an extra file in the tree that the builder doesn't write
    // goes unnoticed here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(built)) {
        if (!e.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(e.path(), built);
        EXPECT_EQ(readText(e.path()), readText(AssetIndex::shared().root / rel)) << rel << " differs: run build_assets";
        ++files;
    }
    // Catches a builder that reports success but writes next to nothing, which the loop alone
    // would accept.
    EXPECT_GT(files, 10);
    EXPECT_EQ(readText(list), readText(std::filesystem::path(SUDOKU_SOURCE_DIR) / "tools/build_assets/FRAMES.md"));
}
#endif

}  // namespace
