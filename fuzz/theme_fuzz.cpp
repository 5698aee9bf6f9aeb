// Fuzzes the theme files ("skin/<name>.json"): the first load of a theme, a switch to it from
// the default theme and back, its typed colours and its sheet's texture name.
#include "fuzz/support/FuzzEnv.h"
#include "screens/shell/SkinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("skin/skin_midnight.json", data, size);
    SkinManager* skins = SkinManager::shared();
    skins->resetForTesting();
    skins->load("midnight");
    skins->getSkin()->getPngFile();
    skins->changeSkin("default");
    skins->changeSkin("midnight");
    Skin copy;
    from_json(skins->getSkin()->json, copy);
    skins->resetForTesting();
    fuzz::settle();
    return 0;
}
