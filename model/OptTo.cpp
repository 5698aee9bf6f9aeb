// The tolerant reader of a cell coordinate.
#include "model/OptTo.h"

// Booleans count as 0 or 1, and elements past the second are ignored: [4, "a"] sets x to 4 and
// leaves y alone.
template <>
void opt_to<IVec2>(const nlohmann::json& j, const std::string& key, IVec2& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    const nlohmann::json& v = *it;
    if (v.size() < 1 || !jsonToInt32(v[0], out.x, kAcceptBool)) return;
    if (v.size() < 2) return;
    jsonToInt32(v[1], out.y, kAcceptBool);
}
