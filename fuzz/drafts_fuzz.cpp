// Fuzzes the record file "drafts" (the games in progress) as the puzzle store reads it at launch.
#include "fuzz/support/FuzzEnv.h"
#include "model/PuzzleStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::removeFile("stats");
    fuzz::writeFile("drafts", data, size);
    PuzzleStore* store = PuzzleStore::shared();
    store->reloadForTesting();
    store->getDraftGames();
    fuzz::settle();
    return 0;
}
