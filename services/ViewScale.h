// The drawing view's vertical scale from design points to device pixels, as the bridge needs it
// to turn the banner's pixels into points.
#pragma once

#include <functional>

namespace plumo {

// The view's vertical scale factor, read afresh: the director's, unless a source is set.
float getViewScaleY();
// Replaces where the scale is read (tests); an empty function goes back to the director.
void setViewScaleYSource(std::function<float()> source);

}  // namespace plumo
