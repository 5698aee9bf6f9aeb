// The game's single entry for analytics: each event goes to the Java analytics, then to the
// statistics reporter when its filter accepts the name, then to attribution when the name has a token.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class Stats {
public:
    // Routes an event without parameters.
    static void onEvent(const std::string& name);
    // Routes an event with a JSON object of parameters.
    static void onEvent(const std::string& name, const nlohmann::json& params);
    // Starts the statistics reporter; the launch sequence calls it before any event is sent.
    static void onAppLaunch();
    // Tells the statistics reporter that the app went to the background.
    static void onAppEnterBackground();
    // Tells the statistics reporter that the app came back to the foreground.
    static void onAppEnterForeground();
};

// The attribution token for an event name, or null when the name has none. The text lives for the
// whole run.
const char* getAdjustKey(const char* name);
// The name itself when the statistics reporter takes events of that name, else null.
const char* getQVantorKey(const char* name);
