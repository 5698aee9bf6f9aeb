// The built-in event table as one JSON array of event objects.
#pragma once

#include <nlohmann/json_fwd.hpp>

// The five events in table order.
nlohmann::json builtInEventTable();
