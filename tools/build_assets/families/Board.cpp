// The board and number pad: the cell square the code tints, the focus ripple, note dots, the
// pad's note-mode backgrounds and the digit pictures.
#include <string>

#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(board, assets::Sheet::kUi) {
    using namespace assets;
    // Tinted by the cell's style colour, so it is plain opaque white.
    out.push_back({"cell_white.png", 80, 80, [](Canvas& c) { c.fill(rect(0, 0, 80, 80), hex(0xFFFFFF)); }});
    // The ripple over a focused cell: a soft ring a little larger than the cell.
    out.push_back({"game/highlight.png", 96, 96, [&](Canvas& c) {
                       c.fill(rect(2, 2, 92, 92, 14), alpha(p.blue, 70));
                       c.fill(outline(rect(5, 5, 86, 86, 12), 3), alpha(p.blue, 230));
                   }});
    out.push_back({"hint/intro_dot_white.png", 24, 24, [](Canvas& c) { c.fill(circle(12, 12, 11.5f), hex(0xFFFFFF)); }});
    out.push_back({"game/btn_pause.png", 56, 56, [&](Canvas& c) { c.fill(pictogram("pause", 0, 0, 56), p.text2); }});
    // Number pad in notes mode: a pad key and the taller key of a digit that is already a note.
    out.push_back(panelFrame("game/btn_note_number_bg.png", 72, 106, 14, p.surface2, p.line, 2));
    out.push_back(panelFrame("game/btn_note_number_bg_click.png", 86, 130, 22, alpha(p.blue, 235)));
    for (int d = 1; d <= 9; ++d) {
        const std::string s = std::to_string(d);
        out.push_back({"num/label_" + s + ".png", 64, 64, [&, s](Canvas& c) { c.fill(textCentred(s, 32, 32, 44, 3.2f), p.text); }});
        out.push_back({"num/note_nor_" + s + ".png", 28, 28, [&, s](Canvas& c) { c.fill(textCentred(s, 14, 14, 18, 1.3f), p.text2); }});
        out.push_back({"num/note_bold_" + s + ".png", 28, 28, [&, s](Canvas& c) { c.fill(textCentred(s, 14, 14, 18, 2.1f), p.blue); }});
    }
}
