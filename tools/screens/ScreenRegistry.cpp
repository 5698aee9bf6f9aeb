// The table of renderable screens.
#include "tools/screens/ScreenRegistry.h"

#include <cmath>
#include <map>

#include "engine/scene/Director.h"

namespace screens_tool {

namespace {

// Built on first use, so registrations running as static objects in other source files find a
// ready map whatever order those files are initialised in.
std::map<std::string, ScreenEntry>& table() {
    static std::map<std::string, ScreenEntry> entries;
    return entries;
}

}  // namespace

void addScreen(ScreenEntry entry) {
    // Copied first: the right side of the assignment is evaluated before the key, so entry.name
    // would already be moved from.
    std::string name = entry.name;
    table()[name] = std::move(entry);
}

std::vector<ScreenEntry> registeredScreens() {
    std::vector<ScreenEntry> out;
    for (const auto& [name, entry] : table()) out.push_back(entry);
    return out;
}

const ScreenEntry* findScreen(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

ScreenRegistration::ScreenRegistration(std::vector<ScreenEntry> entries) {
    for (ScreenEntry& e : entries) addScreen(std::move(e));
}

void settle(float seconds) {
    // Rounded rather than cut, so a float product just under a whole number loses no frame: 0.05 s
    // gives 3 frames.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) engine::Director::shared().stepFrame(1.0f / 60);
}

}  // namespace screens_tool
