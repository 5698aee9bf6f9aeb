// Banner space, asked afresh of the ads switch and the bridge at every call.
#include "services/BannerSpace.h"

#include "services/AdsSwitch.h"
#include "services/Plumo.h"

float getBannerAdHeight() { return adsAreOn() ? plumo::getBannerHeight() : 0.0f; }

bool isBannerOnTop() { return false; }
