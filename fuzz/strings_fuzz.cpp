// Fuzzes the string tables ("i18n/<lang>.json"): reading one, looking texts up and formatting them.
#include "framework/Format.h"
#include "framework/Strings.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("i18n/en.json", data, size);
    vantor::loadStrings();
    for (const char* key : {"", "a", "ok", "Mistakes: %1d/%1d"}) {
        std::string t = vantor::L_STR(key);
        vantor::format(t, 1, 2);
        vantor::englishTextsFor(t);
    }
    return 0;
}
