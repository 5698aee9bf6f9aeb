// The usage-statistics upload: one summary per launch, fire and forget.
#include <nlohmann/json.hpp>

#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "services/NetworkUtils.h"

namespace {

// Seconds spent in won games: the average winning time times the wins, in single precision,
// truncated.
int32_t wonSeconds(const StatData& s) { return static_cast<int32_t>(s.avg * static_cast<float>(s.won)); }

void addCounters(nlohmann::json& body, const std::string& prefix, const StatData& s) {
    body[prefix + "_enter"] = s.start;
    body[prefix + "_done"] = s.won;
    body[prefix + "_hint"] = s.totalHint;
    body[prefix + "_life"] = s.totalLife;
    body[prefix + "_duration"] = wonSeconds(s);
}

}  // namespace

void PuzzleStore::sendRequest() {
    nlohmann::json body = nlohmann::json::object();
    body["total_session_duration"] = Settings::getInt("sessionDuration", 0);
    body["total_session_enter"] = Settings::getInt("sessionEnter", 0);
    body["total_session_days"] = Settings::getInt(Settings::kLaunchDays, 0);
    const std::pair<Difficulty, const char*> kinds[] = {
        {kEasy, "normal_easy"}, {kMedium, "normal_medium"}, {kHard, "normal_hard"}, {kExpert, "normal_expert"}};
    for (const auto& [difficulty, prefix] : kinds) addCounters(body, prefix, *getStats(difficulty));
    addCounters(body, "daily", *getDailyStats());
    vantor::NetworkUtils::POST("stats/userStats", body, [](bool, std::string) {});
}
