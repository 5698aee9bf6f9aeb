// Fuzzes the level files: the game's loaders over a damaged file, and the level check's hint-driven
// solve over the records it reads.
#include <sstream>

#include "engine/base/ReleasePool.h"
#include "framework/Membuf.h"
#include "fuzz/support/FuzzEnv.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/Puzzle.h"
#include "model/PuzzleLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("levels/expert.dat", data, size);
    for (int index : {0, 1, 7, 0xFFFF, -1}) loadPuzzleByIdx(kGroupClassic, kExpert, index);
    loadRandomPuzzle(kGroupClassic, kExpert);
    loadGroupPuzzle(kGroupClassic, getPuzzleId(kGroupClassic, kExpert, 2));
    // The check solves each record hint by hint; a few records are enough to reach every path.
    const char* begin = reinterpret_cast<const char*>(data);
    vantor::membuf buf(begin, begin + size);
    std::istream stream(&buf);
    CheckPuzzleCanResolver check;
    for (int i = 0; i < 3; ++i) {
        Puzzle* p = check.loadPuzzle(stream, check.getPuzzleId(kGroupClassic, kExpert, i));
        check.puzzle = p;
        check.resolver(p, i);
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
