// The desktop Java side. Ad callbacks come from a timer thread, as a real provider calls back from
// its own thread; the native entry points move them onto the main thread.
#include "app/desktop/DesktopJavaSide.h"

#include <sys/utsname.h>

#include <fstream>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "services/AdProviderCallbacks.h"

#ifndef SUDOKU_APP_VERSION
// Used when the build sets no version of its own; getVersion answers with this text, and getBuild
// with the one below.
#define SUDOKU_APP_VERSION "0.0.0"
#endif
#ifndef SUDOKU_APP_BUILD
#define SUDOKU_APP_BUILD "0"
#endif

namespace desktop {
namespace {

using engine::JavaValue;
using nlohmann::json;

// Class paths are written with slashes and start the keys of methods_. callStatic compares whole
// strings, so these must match the caller's spelling exactly.
constexpr const char* kPlumo = "com/quelvix/plumo/Plumo";
constexpr const char* kStats = "com/quelvix/stats/Stats";
// The JNI descriptor of a string, spliced into the signatures below. The trailing semicolon
// belongs to it; without it the keys would not match.
constexpr const char* kString = "Ljava/lang/String;";

// Gap between the callbacks that a provider sends close together.
constexpr auto kCallbackGap = std::chrono::milliseconds(100);

// The argument readers never throw: an index past the end or a value of another type gives a
// neutral default, here "".
std::string text(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return "";
}

// A missing ad unit therefore reads as unit 0, which showAd treats as an interstitial.
int32_t integer(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
    return 0;
}

bool boolean(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<bool>(&args[i])) return *v;
    return false;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string machineModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    // The file can be absent or hold just blanks, so the trimmed text is tested as well as the
    // read; either case falls through to the generic name.
    if (in && std::getline(in, name) && !trimmed(name).empty()) return trimmed(name);
    return "Linux desktop";
}

std::string systemVersion() {
    struct utsname u {};
    if (uname(&u) != 0) return "";
    return std::string(u.sysname) + " " + u.release;
}

// The country of a locale text such as "en_US.UTF-8" or "pt_BR@euro"; "" when it names none.
std::string countryOfLocale(const std::string& locale) {
    // "en_US.UTF-8" splits at index 2, leaving "US.UTF-8", which is cut at the dot to "US".
    // "C.UTF-8" splits at its hyphen, leaving "8", which the length test below turns away.
    size_t sep = locale.find_first_of("_-");
    if (sep == std::string::npos) return "";
    std::string rest = locale.substr(sep + 1);
    size_t end = rest.find_first_of(".@");
    // With no dot or at-sign, end is npos and substr takes the whole rest, so "pt-br" gives "br",
    // raised to "BR" below.
    std::string country = rest.substr(0, end);
    // Just two-letter codes pass. In "zh_Hans_CN" the part after the first separator is "Hans_CN",
    // so the answer is "".
    if (country.size() != 2) return "";
    for (char& c : country) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return "";
    }
    return country;
}

// Above every layer of the game, so the stand-in covers dialogs and toasts too.
constexpr int kAdScreenZOrder = 100000;

// Puts the full-screen stand-in of an ad over the running scene (main thread): a dark layer that
// takes every touch, with a line saying what plays.
template <class Screen>
void showAdScreen(Screen& state, const std::string& text) {
    // A reference to the shared state, so the assignment at the end of the function stores the new
    // layer where hideAdScreen will find it.
    engine::RefPtr<engine::Node>& screen = state.node;
    if (screen) screen->removeFromParent();
    screen.reset();
    // Work posted before the side was destroyed can still run afterwards. The state outlives the
    // side through its shared pointer, and this flag keeps a late call from putting up a screen
    // that nothing would take down.
    if (state.closed) return;
    auto& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    // Without a running scene there is no picture, but the ad's callbacks are timed separately and
    // still arrive.
    if (!scene) return;
    engine::Size size = director.getVisibleSize();
    auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 230), size.width, size.height);
    if (!layer) return;
    if (auto* label = engine::Label::createWithSystemFont(text, "", 40)) {
        label->setPosition(size.width / 2, size.height / 2);
        layer->addChild(label);
    }
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The callback claims each touch by returning true and the listener swallows what it claims;
    // the layer needs both to keep touches from the game behind it.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    scene->addChild(layer, kAdScreenZOrder);
    screen = layer;
}

// A template, as showAdScreen is, because AdScreen is a private type of DesktopJavaSide: code out
// here cannot name it, but can have it deduced. With no screen up, the call changes nothing.
template <class Screen>
void hideAdScreen(Screen& state) {
    if (state.node) state.node->removeFromParent();
    state.node.reset();
}

// Hands work on the ad screen to the main thread, in order with the ad callbacks.
void onMainThread(std::function<void()> fn) { engine::MainThreadQueue::shared().post(std::move(fn)); }

// These wrappers give the JNI entry points the plain void() form that at() stores. They are called
// straight from C++, so there is no Java environment or object to pass and both arguments are
// null.
void sendRewardAdStarted() { Java_com_quelvix_ad_AdProvider_onRewardAdStarted(nullptr, nullptr); }
void sendRewardAdShowing() { Java_com_quelvix_ad_AdProvider_onRewardAdShowing(nullptr, nullptr); }
void sendRewardAdCompleted() { Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(nullptr, nullptr); }
void sendRewardAdClosed() { Java_com_quelvix_ad_AdProvider_onRewardAdClosed(nullptr, nullptr); }
void sendInterstitialShowing() { Java_com_quelvix_ad_AdProvider_onInterstitialShowing(nullptr, nullptr); }

}  // namespace

json DesktopJavaSide::defaultConfig() {
    return json{{"first_interstitial", 3}, {"enter_ad_interval", 60}, {"done_ad_interval", 60}, {"rate", 5}};
}

// firstLoadDone_ is computed from options_, which works because options_ is declared before it in
// the class; members are initialised in declaration order, whatever the order written here.
DesktopJavaSide::DesktopJavaSide(DesktopJavaSideOptions options)
    : options_(std::move(options)),
      // Every unit starts loading when the side starts, as a provider preloads at app start.
      firstLoadDone_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options_.adLoadSeconds))) {
    addMethods();
    // Started last, once the members that timerLoop uses have been constructed and the method
    // table is filled.
    timerThread_ = std::thread([this] { timerLoop(); });
}

DesktopJavaSide::~DesktopJavaSide() {
    {
        std::lock_guard<std::mutex> lock(timerMutex_);
        // Set under the mutex, so the timer thread cannot test the flag, miss the change and then
        // go to sleep past the notification.
        stopping_ = true;
        timers_.clear();
    }
    timerWake_.notify_all();
    // Waits for a callback already under way. The mutex must be free by now, since timerLoop takes
    // it again after the callback returns.
    timerThread_.join();
    // The timer thread has ended, but show requests it posted may still be queued for the main
    // thread; closed turns those into no-ops. This touches the ad screen, so the side must be
    // destroyed on the main thread.
    adScreen_->closed = true;
    hideAdScreen(*adScreen_);
}

std::optional<JavaValue> DesktopJavaSide::callStatic(const std::string& classPath, const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<JavaValue>& args) {
    auto it = methods_.find(classPath + "." + method + signature);
    // An unknown method gives nullopt, which differs from the empty JavaValue that a known void
    // method returns.
    if (it == methods_.end()) return std::nullopt;
    return it->second(args);
}

void DesktopJavaSide::add(const char* classPath, const char* method, const char* signature, Handler handler) {
    // The key is path, dot, name and signature run together, such as
    // "com/quelvix/plumo/Plumo.showAd(I)V", and callStatic must build it the same way. Adding the
    // same key again replaces the handler.
    methods_[std::string(classPath) + "." + method + signature] = std::move(handler);
}

void DesktopJavaSide::addMethods() {
    // A std::string rather than the raw pointer, so that the signatures below can be joined with
    // +.
    const std::string S = kString;
    // Adapts a handler that returns nothing to the Handler type by answering with an empty
    // JavaValue.
    auto none = [](auto fn) {
        return [fn](const std::vector<JavaValue>& a) {
            fn(a);
            return JavaValue();
        };
    };
    auto textResult = [](std::function<std::string()> fn) {
        return [fn](const std::vector<JavaValue>&) { return JavaValue(fn()); };
    };

    add(kPlumo, "vibrate", "()V", none([](auto&) { engine::logTag("desktop", "vibrate"); }));
    add(kPlumo, "rateApp", "()V", none([](auto&) { engine::logTag("desktop", "rate the app"); }));
    add(kPlumo, "isAdReady", "(I)Z", [this](auto& a) { return JavaValue(isAdReady(integer(a, 0))); });
    add(kPlumo, "showAd", "(I)V", none([this](auto& a) { showAd(integer(a, 0)); }));
    add(kPlumo, "showBannerAd", "()V", none([this](auto&) {
            bannerShowing_ = true;
            engine::logTag("desktop", "banner shown");
        }));
    // The log line depends on the flag, so hiding a banner that is not up leaves no trace in the
    // log.
    add(kPlumo, "hideBannerAd", "()V", none([this](auto&) {
            if (bannerShowing_) engine::logTag("desktop", "banner hidden");
            bannerShowing_ = false;
        }));
    // Answers with the configured height whether or not the banner is showing.
    add(kPlumo, "getBannerHeight", "()I",
        [this](auto&) { return JavaValue(static_cast<int32_t>(options_.bannerPixels)); });
    // The desktop build has no package archive to read entries from and no share targets.
    add(kPlumo, "readZipEntry", ("(" + S + S + ")[B").c_str(), [](auto& a) {
        engine::logTag("desktop", "readZipEntry %s %s: no package archive", text(a, 0).c_str(), text(a, 1).c_str());
        // The method is known but has no data, so the answer is a null value, not the nullopt of
        // an unknown method.
        return JavaValue(nullptr);
    });
    add(kPlumo, "getSharePlatforms", "()[I", [](auto&) { return JavaValue(std::vector<int32_t>{}); });
    add(kPlumo, "share", ("(I" + S + S + S + S + ")V").c_str(),
        none([](auto& a) { engine::logTag("desktop", "share to platform %d", integer(a, 0)); }));
    add(kPlumo, "scheduleNotification", ("(II" + S + S + "Z)V").c_str(), none([](auto& a) {
            engine::logTag("desktop", "notification %d scheduled in %d", integer(a, 0), integer(a, 1));
        }));
    add(kPlumo, "cancelNotification", "(I)V",
        none([](auto& a) { engine::logTag("desktop", "notification 0x%x cancelled", integer(a, 0)); }));
    add(kPlumo, "getIntConfig", ("(" + S + ")I").c_str(),
        [this](auto& a) { return JavaValue(static_cast<int32_t>(getIntConfig(text(a, 0)))); });
    // Links are only logged: the desktop host opens nothing outside the game.
    add(kPlumo, "openLink", ("(" + S + ")V").c_str(),
        none([](auto& a) { engine::logTag("desktop", "open link %s", text(a, 0).c_str()); }));
    add(kPlumo, "setDarkMode", "(Z)V",
        none([](auto& a) { engine::logTag("desktop", "dark mode %s", boolean(a, 0) ? "on" : "off"); }));

    add(kPlumo, "getModel", ("()" + S).c_str(), textResult([] { return machineModel(); }));
    add(kPlumo, "getOsVersion", ("()" + S).c_str(), textResult([] { return systemVersion(); }));
    add(kPlumo, "getPackage", ("()" + S).c_str(), textResult([this] { return options_.packageName; }));
    add(kPlumo, "getVersion", ("()" + S).c_str(), textResult([] { return std::string(SUDOKU_APP_VERSION); }));
    add(kPlumo, "getBuild", ("()" + S).c_str(), textResult([] { return std::string(SUDOKU_APP_BUILD); }));
    add(kPlumo, "getCountry", ("()" + S).c_str(),
        textResult([] { return countryOfLocale(engine::Device::getSystemLocale()); }));
    add(kPlumo, "getChannel", ("()" + S).c_str(), textResult([] { return std::string("desktop"); }));
    // There is no attribution service on the desktop, so it never has a device id.
    add(kPlumo, "getAdjustId", ("()" + S).c_str(), textResult([] { return std::string(); }));

    add(kStats, "onEvent", ("(" + S + ")V").c_str(), none([this](auto& a) {
            appendLine(kAnalyticsLog, json{{"time", engine::nowMillis()}, {"event", text(a, 0)}});
        }));
    // Same name as the handler above; the second string in the signature gives it a key of its
    // own.
    add(kStats, "onEvent", ("(" + S + S + ")V").c_str(), none([this](auto& a) {
            json record{{"time", engine::nowMillis()}, {"event", text(a, 0)}};
            // The parameters arrive as JSON text; text that does not parse is kept as it came.
            json params = json::parse(text(a, 1), nullptr, false);
            // Parsing is asked not to throw, so bad text comes back as a discarded value. Raw text
            // goes under "paramsText" and parsed values under "params", so a reader of the log can
            // tell them apart.
            if (params.is_discarded()) {
                engine::logTag("desktop", "event %s: parameters are not JSON", text(a, 0).c_str());
                record["paramsText"] = text(a, 1);
            } else {
                record["params"] = std::move(params);
            }
            appendLine(kAnalyticsLog, record);
        }));
    add(kStats, "onAdjustEvent", ("(" + S + ")V").c_str(), none([this](auto& a) {
            appendLine(kAttributionLog, json{{"time", engine::nowMillis()}, {"token", text(a, 0)}});
        }));
}

int DesktopJavaSide::getIntConfig(const std::string& key) {
    // Read afresh at every call, so an edited file takes effect at once.
    const std::string path = engine::FileUtils::shared().writablePathFor(kConfigFile);
    std::ifstream in(path, std::ios::binary);
    json config;
    if (!in) {
        config = defaultConfig();
    } else {
        config = json::parse(in, nullptr, false);
        // A discarded parse result is not an object either, so this one test covers both broken
        // JSON and valid JSON of another kind, such as an array.
        if (!config.is_object()) {
            engine::logTag("desktop", "%s is not a JSON object, using the default configuration", kConfigFile);
            config = defaultConfig();
        }
    }
    // A file replaces the defaults as a whole and is not merged with them: if it holds just
    // "rate", then "first_interstitial" reads as 0, not 3.
    auto it = config.find(key);
    if (it == config.end()) return 0;
    // Unsigned values are tested first because the library counts them as integers too. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test. 3000000000 fails as
    // above 2147483647, and 3.0 fails as a floating-point number.
    bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                : it->is_number_integer()  ? it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                it->get<int64_t>() <= std::numeric_limits<int32_t>::max()
                                           : false;
    if (!fits) {
        engine::logTag("desktop", "configuration %s is not a 32-bit integer, using 0", key.c_str());
        return 0;
    }
    return it->get<int32_t>();
}

void DesktopJavaSide::appendLine(const char* file, const json& record) {
    const std::string path = engine::FileUtils::shared().writablePathFor(file);
    // Opened for each record in append mode, so earlier lines stay and a file removed in between
    // is created again.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // Names and parameters may hold bytes that are not UTF-8; they are replaced, never thrown on.
    out << record.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    if (!out) engine::logTag("desktop", "could not append to %s", path.c_str());
}

DesktopJavaSide::Clock::time_point DesktopJavaSide::loadedAt(int unit) const {
    // A unit gets an entry when its first show is accepted; until then it shares the load time set
    // in the constructor.
    auto it = readyAt_.find(unit);
    return it != readyAt_.end() ? it->second : firstLoadDone_;
}

bool DesktopJavaSide::isAdReady(int unit) { return Clock::now() >= loadedAt(unit); }

void DesktopJavaSide::showAd(int unit) {
    using Seconds = std::chrono::duration<double>;
    // Read once, so that start equals now exactly when the ad is loaded; the interstitial test
    // below relies on that.
    auto now = Clock::now();
    auto load = std::chrono::duration_cast<Clock::duration>(Seconds(options_.adLoadSeconds));
    // A video asked for before it has loaded starts once it has.
    auto start = std::max(now, loadedAt(unit));
    // Units 2 and up are rewarded videos; 1 and below are interstitials.
    bool rewarded = unit > 1;
    auto length = std::chrono::duration_cast<Clock::duration>(
        Seconds(rewarded ? options_.rewardedVideoSeconds : options_.interstitialSeconds));

    if (!rewarded && start > now) {
        // An interstitial that is not loaded is simply not shown.
        engine::logTag("desktop", "interstitial for unit %d not loaded yet", unit);
        // Leaves before readyAt_ is written, so a refused request does not push back the load in
        // progress.
        return;
    }
    // The next ad of the unit loads after this one has closed.
    readyAt_[unit] = start + length + 2 * kCallbackGap + load;

    if (rewarded) {
        engine::logTag("desktop", "rewarded video for unit %d", unit);
        // The callbacks hold the shared state and not this, because work they post to the main
        // thread can outlive the side.
        auto screen = adScreen_;
        at(start, [unit, screen] {
            engine::logTag("desktop", "rewarded video for unit %d playing", unit);
            // Posted ahead of the started callback, so the screen comes before it in the main
            // thread's queue.
            onMainThread([unit, screen] { showAdScreen(*screen, "Rewarded video " + std::to_string(unit)); });
            sendRewardAdStarted();
        });
        at(start + kCallbackGap, sendRewardAdShowing);
        at(start + kCallbackGap + length, sendRewardAdCompleted);
        at(start + 2 * kCallbackGap + length, [unit, screen] {
            engine::logTag("desktop", "rewarded video for unit %d closed", unit);
            onMainThread([screen] { hideAdScreen(*screen); });
            sendRewardAdClosed();
        });
    } else {
        engine::logTag("desktop", "interstitial for unit %d", unit);
        auto screen = adScreen_;
        at(start, [unit, screen] {
            onMainThread([unit, screen] { showAdScreen(*screen, "Interstitial " + std::to_string(unit)); });
            sendInterstitialShowing();
        });
        // Closing an interstitial just removes its screen; unlike a rewarded video, it sends no
        // closing callback.
        at(start + length, [unit, screen] {
            engine::logTag("desktop", "interstitial for unit %d closed", unit);
            onMainThread([screen] { hideAdScreen(*screen); });
        });
    }
}

void DesktopJavaSide::at(Clock::time_point when, std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(timerMutex_);
        // A multimap, because two callbacks may be due at the same instant; equal times keep the
        // order in which they were added.
        timers_.emplace(when, std::move(fn));
    }
    // Needed even when other timers are waiting: the new one may be due before the one the thread
    // sleeps for, so the thread has to look again.
    timerWake_.notify_all();
}

bool DesktopJavaSide::adCallbacksPending() const {
    std::lock_guard<std::mutex> lock(timerMutex_);
    // timerLoop removes an entry before running it, so without running_ this would be false during
    // the last callback. Work already handed to the main thread is not counted.
    return running_ || !timers_.empty();
}

void DesktopJavaSide::timerLoop() {
    std::unique_lock<std::mutex> lock(timerMutex_);
    while (!stopping_) {
        if (timers_.empty()) {
            // Any wake-up goes back to the top of the loop, so a spurious one, a new timer and a
            // stop are all handled by the same checks.
            timerWake_.wait(lock);
            continue;
        }
        auto first = timers_.begin();
        if (Clock::now() < first->first) {
            // A copy: the timer's entry may be removed while this thread waits.
            Clock::time_point due = first->first;
            timerWake_.wait_until(lock, due);
            continue;
        }
        // Moved out and erased before the call, so the destructor can clear timers_ meanwhile
        // without destroying the function being run.
        std::function<void()> fn = std::move(first->second);
        timers_.erase(first);
        running_ = true;
        // Run without the mutex, so the main thread can add timers or ask adCallbacksPending
        // meanwhile, and a callback that did so itself would not deadlock.
        lock.unlock();
        fn();
        lock.lock();
        running_ = false;
    }
}

// The side is also returned, so the caller can ask it about pending ad callbacks, which the
// general JavaSide interface is not needed for.
std::shared_ptr<DesktopJavaSide> installDesktopJavaSide(DesktopJavaSideOptions options) {
    auto side = std::make_shared<DesktopJavaSide>(std::move(options));
    engine::JavaCall::setJavaSide(side);
    return side;
}

}  // namespace desktop
