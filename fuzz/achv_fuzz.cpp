// Fuzzes the record file "achv" (achievement states) as the achievements read it at launch.
#include "achievements/AchvHelper.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("achv", data, size);
    AchvHelper::shared()->reloadForTesting();
    fuzz::settle();
    return 0;
}
