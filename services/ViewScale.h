// The drawing view's vertical scale from design points to device pixels, as the bridge needs it
// to turn the banner's pixels into points. The host names where the scale is read.
#pragma once

#include <functional>

namespace plumo {

// The view's vertical scale factor, read afresh from the source (1 while no source is set).
float getViewScaleY();
// Sets where the scale is read, usually the host's view; an empty function restores the 1.
void setViewScaleYSource(std::function<float()> source);

}  // namespace plumo
