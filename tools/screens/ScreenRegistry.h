// The screens that tools/screens can render. Each family of screens registers its entries from a
// file of its own in this folder (a static ScreenRegistration), so new screens never edit a
// shared file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine { class Scene; }

namespace screens_tool {

// One screen: its name (also the PNG's base name), a line for --list, and the function that
// builds it. The builder runs with the theme and the common sheet loaded and the screen hooks
// registered; it returns the scene to draw (run on the director when it is not running yet).
// Dialogs are shown over a scene the builder runs itself.
struct ScreenEntry {
    std::string name;
    std::string description;
    std::function<engine::Scene*()> build;
    // Time the scene runs before it is drawn, so enter animations have finished.
    float settleSeconds = 1.0f;
};

// Adds a screen; an entry with the same name replaces the earlier one.
void addScreen(ScreenEntry entry);
// Every screen, in name order.
std::vector<ScreenEntry> registeredScreens();
// The screen of a name, or null.
const ScreenEntry* findScreen(const std::string& name);

// Registers a family's screens while the program starts: one static object per family file.
struct ScreenRegistration {
    explicit ScreenRegistration(std::vector<ScreenEntry> entries);
};

// Runs the director for seconds of frames at 60 per second (for builders that open dialogs).
void settle(float seconds);

}  // namespace screens_tool
