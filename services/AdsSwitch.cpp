// The ads switch.
#include "services/AdsSwitch.h"

namespace {

std::function<bool()>& adsOffSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool adsAreOn() {
    const auto& adsOff = adsOffSource();
    return !(adsOff && adsOff());
}

void setAdsOffFlagSource(std::function<bool()> adsOff) { adsOffSource() = std::move(adsOff); }
