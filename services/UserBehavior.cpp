// JSON forms of the play recorder's records.
#include "services/UserBehavior.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// An integer member that fits an int, else nothing.
bool readInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Unsigned values are capped before the cast so that huge ones fail the range check below.
    // Without the cap, 18446744073709551615 would turn into -1 and pass as a valid int.
    int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
                                         : it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    // The target is written only on success, so a refused member leaves the caller's value in
    // place.
    out = static_cast<int>(v);
    return true;
}

}  // namespace

void to_json(nlohmann::json& j, const UserBehavior& behavior) {
    j = {{"action", static_cast<int>(behavior.action)}, {"duration", behavior.duration}, {"params", behavior.params}};
}

void from_json(const nlohmann::json& j, UserBehavior& behavior) {
    if (!j.is_object()) return;
    int action = 0;
    // Any int is accepted here, also one outside the six named actions, so code that switches on
    // the action must expect unknown values.
    if (readInt(j, "action", action)) behavior.action = static_cast<UserBehavior::UserAction>(action);
    readInt(j, "duration", behavior.duration);
    auto params = j.find("params");
    if (params != j.end()) behavior.params = *params;
}

void to_json(nlohmann::json& j, const UserBehvPack& pack) {
    j = {{"startTime", pack.startTime}, {"state", pack.state}, {"userBehavior", pack.userBehavior}};
}

void from_json(const nlohmann::json& j, UserBehvPack& pack) {
    if (!j.is_object()) return;
    auto state = j.find("state");
    if (state != j.end()) {
        try {
            // Reading into a separate object keeps pack.state whole when the reader throws halfway
            // through.
            GameState read;
            from_json(*state, read);
            pack.state = read;
        } catch (const nlohmann::json::exception&) {
        }
    }
    readInt(j, "startTime", pack.startTime);
    auto actions = j.find("userBehavior");
    // An empty array clears the list, while a missing or non-array member keeps the old one.
    if (actions != j.end() && actions->is_array()) {
        std::vector<UserBehavior> list;
        for (const auto& a : *actions) {
            UserBehavior b;
            // An element that is not an object still adds a default record, so list positions
            // match the array.
            from_json(a, b);
            list.push_back(std::move(b));
        }
        pack.userBehavior = std::move(list);
    }
}
