// JSON form of a digit set.
#include "model/DigitSet.h"

#include <nlohmann/json.hpp>


void to_json(nlohmann::json& j, const DigitSet& digits) {
    j = nlohmann::json::array();
    for (int d : digits) j.push_back(d);
}
