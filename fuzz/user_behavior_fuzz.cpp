// Fuzzes the record file "userBehavior" (the last recorded game) as the play recorder reads it.
#include "fuzz/support/FuzzEnv.h"
#include "services/UserBehaviorStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile(UserBehaviorStore::kFileName, data, size);
    UserBehaviorStore::shared()->loadBehavior();
    fuzz::settle();
    return 0;
}
