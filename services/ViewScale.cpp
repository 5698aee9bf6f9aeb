// The view's vertical scale, asked of the director at every call unless a test replaced it.
#include "services/ViewScale.h"

#include "engine/scene/Director.h"

namespace plumo {
namespace {

std::function<float()>& scaleSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

float getViewScaleY() {
    const auto& source = scaleSource();
    return source ? source() : engine::Director::shared().getScaleY();
}

void setViewScaleYSource(std::function<float()> source) { scaleSource() = std::move(source); }

}  // namespace plumo
