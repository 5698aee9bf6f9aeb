// The light ("default") and dark ("midnight") palettes.
#include "tools/build_assets/Palette.h"

namespace assets {

// Builds the two colour sets on the first call and hands out references to that one shared list.
// Index 0 is the light palette and index 1 the dark one; neutral() relies on this order, so a new
// palette must go after the light one. The list is const and lives until the program ends, so a
// caller may keep a reference to an entry.
const std::vector<Palette>& palettes() {
    static const std::vector<Palette> all = [] {
        Palette light;
        light.name = "default";
        light.dark = false;
        light.bg = hex(0xF3F6FB);
        light.surface = hex(0xFFFFFF);
        light.surface2 = hex(0xEAF0FA);
        light.line = hex(0xD3DBE8);
        light.text = hex(0x1D2A44);
        light.text2 = hex(0x66738F);
        light.text3 = hex(0xA3ADC2);
        light.blue = hex(0x437AEE);
        light.blueDown = hex(0x2F5FC7);
        light.blueOff = hex(0xB4C6EE);
        light.blueText = hex(0xFFFFFF);
        light.white = hex(0xFFFFFF);
        light.whiteDown = hex(0xDCE5F5);
        light.whiteOff = hex(0xEEF1F6);
        light.whiteText = hex(0x437AEE);
        light.green = hex(0x35B57C);
        light.red = hex(0xE5534B);
        light.orange = hex(0xF59A23);
        light.yellow = hex(0xF7C948);
        light.gold = hex(0xF2B22E);
        light.purple = hex(0x8E6CE8);
        light.cell = hex(0xFFFFFF);

        // The dark palette starts as a copy, so a colour added above and not set again here keeps
        // its light value in the dark theme.
        Palette dark = light;
        dark.name = "midnight";
        dark.dark = true;
        dark.bg = hex(0x0C0F15);
        dark.surface = hex(0x171B24);
        dark.surface2 = hex(0x202632);
        dark.line = hex(0x2C3444);
        dark.text = hex(0xDCE3F0);
        dark.text2 = hex(0x8792A8);
        dark.text3 = hex(0x565F73);
        dark.blue = hex(0x3F6FD8);
        dark.blueDown = hex(0x2C52A6);
        dark.blueOff = hex(0x27324A);
        dark.blueText = hex(0xE8EEFA);
        dark.white = hex(0x232A37);
        dark.whiteDown = hex(0x1A2029);
        dark.whiteOff = hex(0x191D25);
        dark.whiteText = hex(0x7FA3F2);
        dark.green = hex(0x2E9A6A);
        dark.red = hex(0xC9483F);
        dark.orange = hex(0xD9861E);
        dark.yellow = hex(0xD8AE3A);
        dark.gold = hex(0xD69B28);
        dark.purple = hex(0x765AC4);
        dark.cell = hex(0xFFFFFF);
        return std::vector<Palette>{light, dark};
    }();
    return all;
}

// Returns a reference into the shared list, not a copy.
const Palette& neutral() { return palettes()[0]; }

}  // namespace assets
