// The bridge functions: each names its Java class, method and signature and converts the values.
#include "services/Plumo.h"

#include "engine/base/Log.h"
#include "engine/platform/JavaCall.h"
#include "services/ViewScale.h"

namespace plumo {

using engine::JavaCall;

void vibrate() { JavaCall::callStaticVoidMethod(kPlumoClass, "vibrate"); }

void rateApp() { JavaCall::callStaticVoidMethod(kPlumoClass, "rateApp"); }

// Ad units cross the bridge as the plain numbers of kAdUnit, 0 to 5, so renumbering the enum means
// changing the Java side as well.
bool isAdReady(int unit) { return JavaCall::callStaticBooleanMethod(kPlumoClass, "isAdReady", unit); }

void showAd(int unit) { JavaCall::callStaticVoidMethod(kPlumoClass, "showAd", unit); }

// The Java names here end in "Ad", unlike the C++ ones. Methods are found by these strings at run
// time, so a misspelling still compiles.
void showBanner() { JavaCall::callStaticVoidMethod(kPlumoClass, "showBannerAd"); }

void hideBanner() { JavaCall::callStaticVoidMethod(kPlumoClass, "hideBannerAd"); }

// Java reports pixels while layouts use design points, so the height is divided by the vertical
// scale: 150 pixels at a scale of 2 give 75 points.
float getBannerHeight() {
    int pixels = JavaCall::callStaticIntMethod(kPlumoClass, "getBannerHeight");
    float scale = getViewScaleY();
    // A view without a usable scale would turn the height into infinity; no room is reserved then.
    if (!(scale > 0.0f)) {
        engine::logTag("plumo", "banner height: the view's vertical scale is %g, using 0", scale);
        return 0.0f;
    }
    return static_cast<float>(pixels) / scale;
}

void onEvent(const std::string& name) { JavaCall::callStaticVoidMethod(kStatsClass, "onEvent", name); }

void onEvent(const std::string& name, const json& params) {
    // The parameters travel as one JSON string, which the Java side has to parse.
    JavaCall::callStaticVoidMethod(kStatsClass, "onEvent", name, toJsonText(params));
}

void onAdjustEvent(const std::string& token) {
    JavaCall::callStaticVoidMethod(kStatsClass, "onAdjustEvent", token);
}

engine::Data readZipEntry(const std::string& a, const std::string& b) {
    // The signature is spelled out by hand: two strings in, a byte array out. It has to agree with
    // both the argument list and the Java method.
    return JavaCall::callByteArray(kPlumoClass, "readZipEntry", "(Ljava/lang/String;Ljava/lang/String;)[B",
                                   {a, b});
}

std::vector<kSocialPlatform> getSharePlatforms() {
    std::vector<int32_t> ids = JavaCall::callIntArray(kPlumoClass, "getSharePlatforms", "()[I", {});
    std::vector<kSocialPlatform> platforms;
    platforms.reserve(ids.size());
    // Order and duplicates are kept as Java sent them. The cast checks nothing, so a number
    // without an enumerator reaches the caller as it is.
    for (int32_t id : ids) platforms.push_back(static_cast<kSocialPlatform>(id));
    return platforms;
}

void share(kSocialPlatform platform, const std::string& a, const std::string& b, const std::string& c,
           const std::string& d) {
    // The platform goes back as the same 32-bit number that getSharePlatforms casts from.
    JavaCall::callStaticVoidMethod(kPlumoClass, "share", static_cast<int32_t>(platform), a, b, c, d);
}

void scheduleNotification(int a, int b, const std::string& c, const std::string& d, bool e) {
    JavaCall::callStaticVoidMethod(kPlumoClass, "scheduleNotification", a, b, c, d, e);
}

void cancelNotification(int id) { JavaCall::callStaticVoidMethod(kPlumoClass, "cancelNotification", id); }

// Asks Java at each call and keeps no copy, so the ad rules in AdManager pick up a changed value
// at the next interstitial.
int getIntConfig(const std::string& key) { return JavaCall::callStaticIntMethod(kPlumoClass, "getIntConfig", key); }

void openLink(const std::string& url) { JavaCall::callStaticVoidMethod(kPlumoClass, "openLink", url); }

void setDarkMode(bool dark) { JavaCall::callStaticVoidMethod(kPlumoClass, "setDarkMode", dark); }

std::string getModel() { return JavaCall::callStaticStringMethod(kPlumoClass, "getModel"); }

std::string getOsVersion() { return JavaCall::callStaticStringMethod(kPlumoClass, "getOsVersion"); }

std::string getPackage() { return JavaCall::callStaticStringMethod(kPlumoClass, "getPackage"); }

std::string getVersion() { return JavaCall::callStaticStringMethod(kPlumoClass, "getVersion"); }

std::string getBuild() { return JavaCall::callStaticStringMethod(kPlumoClass, "getBuild"); }

std::string getCountry() { return JavaCall::callStaticStringMethod(kPlumoClass, "getCountry"); }

std::string getChannel() { return JavaCall::callStaticStringMethod(kPlumoClass, "getChannel"); }

std::string getAdjustId() { return JavaCall::callStaticStringMethod(kPlumoClass, "getAdjustId"); }

// An indent of -1 puts everything on one line, as in {"a":1}, and false leaves non-ASCII
// characters unescaped. With the replace handler, invalid UTF-8 becomes a replacement character;
// the default handler would throw.
std::string toJsonText(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace plumo
