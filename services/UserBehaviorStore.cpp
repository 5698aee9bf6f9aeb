// The play recorder's sessions, reports and file.
#include "services/UserBehaviorStore.h"

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "model/MsgPack.h"
#include "model/PlaybackSandbox.h"
#include "model/Settings.h"
#include "services/GenUuid.h"
#include "services/NetworkUtils.h"
#include "services/Plumo.h"

using json = nlohmann::json;

UserBehaviorStore* UserBehaviorStore::shared() {
    // The store is never deleted, so it remains usable while other statics are destroyed at exit.
    static UserBehaviorStore* store = new UserBehaviorStore();
    return store;
}

// The remembered switch applies at once, and the server's reply may change it later.
UserBehaviorStore::UserBehaviorStore() : enabled_(Settings::getBool(kEnableKey, true)) { getSwitch(); }

void UserBehaviorStore::getSwitch() {
    // The callback holds a raw this, so it has to find the token unexpired before it touches a
    // member.
    std::weak_ptr<int> alive = alive_;
    vantor::NetworkUtils::GET("recorder/switch", [this, alive](bool ok, std::string body) {
        if (!ok || alive.expired()) return;
        json reply = engine::parseJsonText(body);
        auto it = reply.is_object() ? reply.find("enable") : reply.end();
        if (reply.is_discarded() || !reply.is_object() || it == reply.end() || !it->is_boolean()) {
            engine::log("recorder switch reply without a boolean \"enable\", recording unchanged");
            return;
        }
        enabled_ = it->get<bool>();
        Settings::set(kEnableKey, enabled_);
    });
}

void UserBehaviorStore::beginSudoku(GameState state) {
    // What a played-back recording does is not recorded again, and the player's session stays.
    if (!enabled_ || PlaybackSandbox::isOn()) return;
    // A session still open at this point is replaced, and its actions are neither reported nor
    // saved.
    pack_ = engine::createRef<UserBehvPack>();
    pack_->state = state;
    pack_->startTime = static_cast<int>(engine::now());
    pack_->userBehavior.clear();
    // The first action's duration is measured from this moment.
    lastActionMs_ = engine::nowMillis();
    report(false);
}

void UserBehaviorStore::onAction(UserBehavior::UserAction action, json params) {
    if (!enabled_ || PlaybackSandbox::isOn()) return;
    // The log line has to come before params is moved into the record. The replace handler keeps
    // invalid UTF-8 from making dump throw.
    engine::log("onAction: %s", params.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
    if (!pack_) return;
    // One clock reading ends this interval and starts the next, so the durations add up without
    // gaps: a start at 1000 ms and actions at 1400 and 2100 give 400 and 700.
    int64_t now = engine::nowMillis();
    UserBehavior behavior(action, std::move(params));
    behavior.setDuration(static_cast<int>(now - lastActionMs_));
    pack_->userBehavior.push_back(std::move(behavior));
    lastActionMs_ = now;
}

void UserBehaviorStore::endSudoku() {
    if (!enabled_ || !pack_ || PlaybackSandbox::isOn()) return;
    // Both the report and the save read pack_, so it is released only after them.
    report(true);
    saveBehavior();
    pack_ = nullptr;
}

void UserBehaviorStore::report(bool end) {
    // Only the report is skipped while this is set; endSudoku still goes on to save and close the
    // session.
    if (replaying) return;
    json record = {{"uuid", vantor::genUuid()},
                   {"ts", engine::nowMillis()},
                   {"eventName", end ? "endSudoku" : "beginSudoku"},
                   {"version", plumo::getBuild()}};
    // The recorded actions travel only with the end report; the begin report has just the four
    // fields above.
    if (end && pack_) record["data"] = *pack_;
    std::vector<uint8_t> bytes = msgpack::encode(record);
    vantor::NetworkUtils::POST("recorder", bytes, [](bool ok, std::string) {
        if (ok) engine::log("recorder POST successed");
    });
}

void UserBehaviorStore::saveBehavior() {
    if (!enabled_ || !pack_ || PlaybackSandbox::isOn()) return;
    // The session is encoded before the write is handed over, so the bytes no longer depend on
    // pack_, which endSudoku drops right afterwards.
    std::vector<uint8_t> bytes = msgpack::encode(json(*pack_));
    engine::AsyncWriter::shared().write(engine::FileUtils::shared().writablePathFor(kFileName),
                                        engine::Data(std::move(bytes)), [](bool ok) {
                                            if (ok) {
                                                engine::log("userBehavior is saved");
                                            } else {
                                                engine::log("userBehavior could not be saved");
                                            }
                                        });
}

// Returns the decoded JSON as it stands, without checking that it has the shape of a session. Null
// covers recording being off, a missing file and bytes that do not decode.
json UserBehaviorStore::loadBehavior() {
    if (!enabled_) return nullptr;
    engine::Data data = engine::FileUtils::shared().getDataFromFile(engine::FileUtils::shared().writablePathFor(kFileName));
    if (!data.isPresent()) return nullptr;
    json out;
    if (!msgpack::decode(data.bytes(), out)) {
        engine::log("Failed to load UserBehavior");
        return nullptr;
    }
    return out;
}

// Drops the session without a report or a save and leaves the file alone; onAction then records
// nothing until the next beginSudoku.
void UserBehaviorStore::cleanData() { pack_ = nullptr; }

// Milliseconds since the last recorded action, or since the session began when there is none yet.
// Reading it does not restart the interval.
int64_t UserBehaviorStore::getDuration() const { return engine::nowMillis() - lastActionMs_; }
