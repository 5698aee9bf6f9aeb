// Whether the player has turned banner and interstitial ads off: the flag "ad" of the hint-credit
// record, read afresh at every call.
#pragma once

#include <functional>

// True while ads are on (the record's "ad" flag is not true).
bool adsAreOn();
// Replaces where the flag is read (tests, or the hint-credit store); an empty function restores
// the default, which finds no flag and answers ads on.
void setAdsOffFlagSource(std::function<bool()> adsOff);
