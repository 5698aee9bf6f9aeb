// The puzzle store's games in progress: saving by kind, the file "drafts" and the lookups.
#include <nlohmann/json.hpp>

#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "model/DayNumber.h"
#include "model/MsgPack.h"
#include "model/PlaybackSandbox.h"
#include "model/PuzzleStore.h"
#include "model/RecordFile.h"

namespace {

const char* const kDraftsFile = "drafts";

bool isLive(const GameState* game) { return game && !game->isDone() && !game->isFailure(); }

}  // namespace

void PuzzleStore::saveGame(GameState* game) {
    // A game played back from a recording is not the player's: it replaces no game in progress.
    if (PlaybackSandbox::isOn()) return;
    // A failed daily or event game left without counting the loss stays as it is: it must not
    // come back as a new game, nor with fewer mistakes.
    const bool keep = game && !game->isDone() && !game->failureRecorded &&
                      (!game->isFailure() || game->date >= 1 || game->event != 0);
    if (keep) {
        // A game with a date is daily even when it also carries an event id.
        if (game->date >= 1) {
            drafts_.daily[getDayNumber(static_cast<time_t>(game->date))] = game;
        } else if (game->event != 0) {
            drafts_.event[game->event] = game;
        } else {
            drafts_.classic = game;
        }
    }
    saveDraftGames();
}

void PuzzleStore::saveDraftGames() {
    records::writeRecordBytes(kDraftsFile, draftsEncoder_.encode(drafts_), "draft is saved");
}

void PuzzleStore::loadDraftGames() {
    nlohmann::json doc;
    records::ReadResult result = records::readRecord(kDraftsFile, doc);
    if (result == records::ReadResult::kMissing) return;
    if (result == records::ReadResult::kDamaged) {
        engine::log("%s", records::kParseFailureLine);
        return;
    }
    if (!doc.is_object()) {
        engine::log("%s", records::kParseFailureLine);
        records::setAside(kDraftsFile, "it does not hold an object");
        return;
    }
    int rejected = 0;
    readDraftGames(doc, drafts_, rejected);
    if (rejected > 0) {
        // The other games load; the file with the damaged part is kept aside and the games read
        // are written back, so that the next start finds them too.
        engine::log("%s", records::kParseFailureLine);
        records::keepAsideAndRewriteBytes(kDraftsFile, std::to_string(rejected) + " part(s) are not valid",
                                          draftsEncoder_.encode(drafts_));
    }
}

GameState* PuzzleStore::getEventDraftGame(SudokuEvent* event) {
    if (!event) return nullptr;
    auto it = drafts_.event.find(event->id);
    return it == drafts_.event.end() ? nullptr : it->second.get();
}

void PuzzleStore::clearEventDraftGame(SudokuEvent* event) {
    if (event) drafts_.event.erase(event->id);
}

GameState* PuzzleStore::loadDraftGame() {
    return isLive(drafts_.classic.get()) ? drafts_.classic.get() : nullptr;
}

bool PuzzleStore::isDailyInProgress(time_t date) {
    auto it = drafts_.daily.find(getDayNumber(date));
    return it != drafts_.daily.end() && isLive(it->second.get());
}

void PuzzleStore::removeDraft(GameState* game) {
    if (game->date >= 1) {
        drafts_.daily.erase(getDayNumber(static_cast<time_t>(game->date)));
    } else if (game->event != 0) {
        drafts_.event.erase(game->event);
    } else {
        drafts_.classic = nullptr;
    }
    saveDraftGames();
}
