// The view's vertical scale, asked of the host's view at every call.
#include "services/ViewScale.h"

namespace plumo {
namespace {

std::function<float()>& scaleSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

float getViewScaleY() {
    const auto& source = scaleSource();
    return source ? source() : 1.0f;
}

void setViewScaleYSource(std::function<float()> source) { scaleSource() = std::move(source); }

}  // namespace plumo
