// The game's bridge to the app's Java side: one free function per static Java method, converting
// arguments and results and nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Data.h"
#include "framework/SocialPlatform.h"


namespace plumo {

using json = nlohmann::json;

// JNI paths of the two Java classes behind the bridge.
inline constexpr const char* kPlumoClass = "com/quelvix/plumo/Plumo";
inline constexpr const char* kStatsClass = "com/quelvix/stats/Stats";

// Vibrates the device once.
void vibrate();
// Opens the store page for rating the app.
void rateApp();
// Whether the ad of this unit is loaded and can be shown now.
bool isAdReady(int unit);
// Shows the ad of this unit; the Java side answers through the ad provider's callbacks.
void showAd(int unit);
// Shows the banner ad at the bottom of the screen.
void showBanner();
// Hides the banner ad.
void hideBanner();
// The banner's height in design points: the Java side's pixels over the view's vertical scale.
float getBannerHeight();

// Sends an analytics event without parameters.
void onEvent(const std::string& name);
// Sends an analytics event with its parameters as compact JSON text.
void onEvent(const std::string& name, const json& params);
// Sends an attribution event token.
void onAdjustEvent(const std::string& token);

// The bytes of one entry of a zip file the Java side can read; empty when it returns null.
engine::Data readZipEntry(const std::string& a, const std::string& b);
// The platforms the device can share to, in the Java side's order.
std::vector<kSocialPlatform> getSharePlatforms();
// Shares to one platform with four texts passed in order.
void share(kSocialPlatform platform, const std::string& a, const std::string& b, const std::string& c,
           const std::string& d);
// Schedules a local notification; the arguments are passed on in order.
void scheduleNotification(int a, int b, const std::string& c, const std::string& d, bool e);
// Cancels the local notification with this id.
void cancelNotification(int id);

// An integer of the Java side's configuration, as the Java side gives it (0 when the method is missing).
int getIntConfig(const std::string& key);
// Opens a link outside the app.
void openLink(const std::string& url);
// Tells the Java side whether the dark theme is selected.
void setDarkMode(bool dark);

// Device and app information; "" when the Java side has none.
std::string getModel();
std::string getOsVersion();
std::string getPackage();
std::string getVersion();
std::string getBuild();
std::string getCountry();
std::string getChannel();
// The attribution service's device id; "" until the Java side has one.
std::string getAdjustId();

// The compact JSON text the bridge hands over for a parameter value: no spaces, keys in byte
// order, invalid UTF-8 replaced rather than thrown on.
std::string toJsonText(const json& value);

}  // namespace plumo
