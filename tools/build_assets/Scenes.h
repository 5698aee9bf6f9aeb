// The five event scenes, painted into any rectangle: used for the jigsaw photos, the event
// pop-up pictures and the event icons.
#pragma once

#include "tools/build_assets/Canvas.h"

namespace assets {

// Paints scene 1–5 (breakfast, brunch, lazy afternoon, Paris, New York) into (x, y, w, h).
void paintScene(Canvas& c, int scene, float x, float y, float w, float h);

}  // namespace assets
