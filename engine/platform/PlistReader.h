// Reads property-list XML (sprite-sheet atlases, particle descriptions) into a JSON value.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The top value of a property-list document: dict -> object, array -> array, string/date/data ->
// string, integer/real -> number, true/false -> bool. Null when the file is missing or malformed.
nlohmann::json readPlistFile(const std::string& filename);
// The same for a document held in memory.
nlohmann::json readPlistData(const char* bytes, size_t len);

}  // namespace engine
