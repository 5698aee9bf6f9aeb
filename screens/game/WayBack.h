// Going back from a screen to the one recorded below it on the scene stack.
#pragma once

#include <string>

namespace engine {
class Scene;
}

// Pops the top record of the global scene stack and shows its screen behind the transition.
// With no record, or one whose screen cannot be rebuilt, the player is not left on a dead
// screen: the home screen opens instead (a new classic game at the last chosen difficulty when
// even that cannot be built). False when nothing could be shown.
bool popSceneOrHome(const std::string& transition = "trans/fade_in");
// The same, returning the screen now shown (the restored one or the fallback), or null.
engine::Scene* popSceneOrHomeScene(const std::string& transition = "trans/fade_in");
// Pops every record and shows the screen of the first one pushed behind a pop-out slide of
// 0.3 s; the same fallback as above when there is none. False when nothing could be shown.
bool popToRootOrHome();
