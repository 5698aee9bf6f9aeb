// Analytics routing and its two name tables: the attribution tokens and the reporter's filter.
#include "services/Stats.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "model/PlaybackSandbox.h"
#include "services/Plumo.h"
#include "services/StatsReporter.h"

#ifndef SUDOKU_ATTRIBUTION_TOKENS_FILE
#define SUDOKU_ATTRIBUTION_TOKENS_FILE "services/AttributionTokens.inc"
#endif

namespace {

struct AttributionEntry {
    const char* name;
    const char* token;
};

// The tokens are issued by the attribution service for this app and come with the build.
constexpr AttributionEntry kAttributionTable[] = {
#include SUDOKU_ATTRIBUTION_TOKENS_FILE
};

// The events that carry an attribution token; a tokens file must cover exactly these.
constexpr const char* kAttributedNames[] = {
    "Ad_rewarded_video_click", "Ad_rewarded_video_show", "Ad_rewarded_video_showing",
    "Ad_rewarded_video_end",   "Ad_total_interstitial_show",
    "Level_clear_1",           "Level_clear_3",         "Level_clear_5",   "Level_clear_7",
    "Level_clear_10",          "Level_clear_20",        "Level_clear_30",  "Level_clear_40",
    "Level_clear_50",          "Level_clear_60",        "Level_clear_70",  "Level_clear_80",
    "Level_clear_90",          "Level_clear_100",
    "Day_1_retention",         "Day_2_retention",       "Day_3_retention", "Day_4_retention",
    "Day_5_retention",         "Day_6_retention",       "Day_7_retention",
};

constexpr bool isTokenText(std::string_view t) {
    if (t.size() != 6) return false;
    for (char c : t)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A tokens file with a missing, doubled or malformed entry stops the build rather than losing events.
constexpr bool tableIsComplete() {
    if (std::size(kAttributionTable) != std::size(kAttributedNames)) return false;
    for (const char* name : kAttributedNames) {
        int found = 0;
        for (const auto& e : kAttributionTable)
            if (std::string_view(e.name) == name) {
                if (!isTokenText(e.token)) return false;
                ++found;
            }
        if (found != 1) return false;
    }
    return true;
}
static_assert(tableIsComplete(), "the attribution tokens file must give one 6-character token "
                                 "(a-z, 0-9) to each of the 26 attributed events");

// Names the reporter takes besides every "Game_" and "Ad_" name.
constexpr const char* kReporterNames[] = {"Achievement_reward_get", "Achievement_arrived"};

void toAttribution(const std::string& name) {
    if (const char* token = getAdjustKey(name.c_str())) plumo::onAdjustEvent(token);
}

}  // namespace

void Stats::onEvent(const std::string& name) {
    // A game played back from a recording is not played by anyone: it reports nothing.
    if (PlaybackSandbox::isOn()) return;
    plumo::onEvent(name);
    if (getQVantorKey(name.c_str())) getStatsReporter().onEvent(name);
    toAttribution(name);
}

void Stats::onEvent(const std::string& name, const nlohmann::json& params) {
    if (PlaybackSandbox::isOn()) return;
    plumo::onEvent(name, params);
    if (getQVantorKey(name.c_str())) getStatsReporter().onEvent(name, params);
    toAttribution(name);
}

void Stats::onAppLaunch() { getStatsReporter().onAppLaunch(); }

void Stats::onAppEnterBackground() { getStatsReporter().onAppEnterBackground(); }

void Stats::onAppEnterForeground() { getStatsReporter().onAppEnterForeground(); }

const char* getAdjustKey(const char* name) {
    if (!name) return nullptr;
    for (const auto& e : kAttributionTable)
        if (std::strcmp(e.name, name) == 0) return e.token;
    return nullptr;
}

const char* getQVantorKey(const char* name) {
    if (!name) return nullptr;
    std::string_view n(name);
    if (n.starts_with("Game_") || n.starts_with("Ad_")) return name;
    for (const char* accepted : kReporterNames)
        if (n == accepted) return name;
    return nullptr;
}
