// Whether the player has turned banner and interstitial ads off: the flag "ad" of the hint-credit
// record, read afresh at every call.
#pragma once

#include <functional>

// True while ads are on (the record's "ad" flag is not true).
bool adsAreOn();
// Replaces where the flag is read (tests); an empty function goes back to the hint-credit store.
void setAdsOffFlagSource(std::function<bool()> adsOff);
