// Fuzzes the record file "stats" (results per difficulty and the daily record) as the puzzle store
// reads it at launch.
#include "fuzz/support/FuzzEnv.h"
#include "model/PuzzleStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::removeFile("drafts");
    fuzz::writeFile("stats", data, size);
    PuzzleStore* store = PuzzleStore::shared();
    store->reloadForTesting();
    for (int d = 0; d < 4; ++d) store->getStats(Difficulty(d));
    fuzz::settle();
    return 0;
}
