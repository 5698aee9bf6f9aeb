// Starting a registered screen the same way wherever it is drawn (the screens renderer and the
// frame benchmark): a fresh director at the phone's size, the screen built, run and settled.
#pragma once

namespace engine { class Scene; }

namespace screens_tool {

struct ScreenEntry;

// The phone's size in points, at which every screen is built and drawn.
constexpr float kScreenWidth = 750, kScreenHeight = 1334;

// Drops every scene and frees what they held; the director is left at the phone's size.
void resetDirector();
// Builds the entry's screen, runs it when its builder did not, and settles it for the entry's
// time; the scene then running, or null when nothing could be built.
engine::Scene* buildAndSettle(const ScreenEntry& entry);

}  // namespace screens_tool
