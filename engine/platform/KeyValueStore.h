// The persisted key-value store: typed values under string keys, kept in one JSON file in the
// writable directory and written atomically on flush.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class KeyValueStore {
public:
    // The one store of the process; it follows the current writable directory.
    static KeyValueStore& shared();

    // The stored value, or def when the key is absent or holds another kind of value.
    bool getBoolForKey(const std::string& key, bool def = false);
    int32_t getIntegerForKey(const std::string& key, int32_t def = 0);
    float getFloatForKey(const std::string& key, float def = 0.0f);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    // Stores the value in memory; flush() makes it persistent.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int32_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Whether the key holds a value at all.
    bool hasKey(const std::string& key);
    // Removes the key; reads give their default afterwards.
    void deleteValueForKey(const std::string& key);

    // Writes the whole store to its file (temporary file, then rename). Returns success.
    bool flush();
    // Drops what is in memory and reads the file of the current writable directory again.
    void reload();

    // The file name of the store inside the writable directory.
    static constexpr const char* kFileName = "UserDefault.json";

private:
    KeyValueStore() = default;
    // Reloads when the writable directory moved since the last load (tests use one per test).
    void ensureLoaded();
    void loadLocked();
    const nlohmann::json* findLocked(const std::string& key);
    void setLocked(const std::string& key, nlohmann::json value);

    std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    std::string loadedDir_;
    bool loaded_ = false;
};

}  // namespace engine
