// JSON form of a cell coordinate.
#include "model/IVec2.h"

#include <nlohmann/json.hpp>

#include "model/JsonNumbers.h"

// Cells are stored as [x, y]; reading fills a temporary first, so a bad second element throws
// without changing the target.
void to_json(nlohmann::json& j, const IVec2& v) { j = nlohmann::json::array({v.x, v.y}); }

void from_json(const nlohmann::json& j, IVec2& v) {
    IVec2 read;
    if (!jsonToInt32(j.at(0), read.x) || !jsonToInt32(j.at(1), read.y))
        throw nlohmann::json::type_error::create(302, "a cell coordinate must hold two integers", &j);
    v = read;
}
