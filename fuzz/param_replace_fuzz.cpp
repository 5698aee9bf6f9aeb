// Fuzzes parameter substitution in attribute values: the value, then a "----" line, then
// name=value parameter lines.
#include <sstream>

#include "framework/LayoutReader.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto [value, lines] = fuzz::splitParts(fuzz::text(data, size));
    nlohmann::json params = nlohmann::json::object();
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) params[line.substr(0, eq)] = line.substr(eq + 1);
    }
    std::string out = vantor::paramReplace(value, params);
    (void)out;
    return 0;
}
