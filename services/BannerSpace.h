// The room the banner ad takes at the bottom of the screen, for layouts that keep clear of it.
#pragma once

// The banner's height in design points while ads are on, 0 while they are off; whether the
// banner is showing at the moment does not matter.
float getBannerAdHeight();
// Whether the banner sits at the top of the screen: never, it is always at the bottom.
bool isBannerOnTop();
