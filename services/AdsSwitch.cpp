// The ads switch.
#include "services/AdsSwitch.h"

#include "model/CoinManager.h"

namespace {

std::function<bool()>& adsOffSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool adsAreOn() {
    const auto& adsOff = adsOffSource();
    // The stored flag means "off", hence the negation: a record without "ad" reads as false, so
    // ads are on.
    return !(adsOff ? adsOff() : CoinManager::shared()->getBool("ad", false));
}

void setAdsOffFlagSource(std::function<bool()> adsOff) { adsOffSource() = std::move(adsOff); }
