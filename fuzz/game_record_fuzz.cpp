// Fuzzes the reader of one game's record (the form drafts keep), and writing back what it accepts.
#include <nlohmann/json.hpp>

#include "engine/base/ReleasePool.h"
#include "fuzz/support/FuzzEnv.h"
#include "model/GameState.h"
#include "model/MsgPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    nlohmann::json record;
    if (msgpack::decode(data, size, record)) {
        auto* game = new GameState();
        try {
            from_json(record, *game);
            nlohmann::json back = *game;
            msgpack::encode(back);
            game->isDone();
            game->getProgress();
            game->getDefaultCell();
        } catch (const nlohmann::json::exception&) {
            // A refused record leaves the state untouched; that is the reader's answer.
        }
        game->release();
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
