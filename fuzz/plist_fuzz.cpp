// Fuzzes the property-list reader.
#include "engine/platform/PlistReader.h"
#include "fuzz/support/FuzzEnv.h"

// Each run reads the bytes as a property list and dumps the result, replacing invalid UTF-8
// instead of throwing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    nlohmann::json v = engine::readPlistData(reinterpret_cast<const char*>(data), size);
    v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
