// The persisted key-value store.
#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"

namespace engine {
using json = nlohmann::json;

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::ensureLoaded() {
    if (!loaded_ || loadedDir_ != FileUtils::shared().getWritablePath()) loadLocked();
}

void KeyValueStore::loadLocked() {
    FileUtils& files = FileUtils::shared();
    loadedDir_ = files.getWritablePath();
    loaded_ = true;
    values_ = json::object();
    const std::string path = files.writablePathFor(kFileName);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;  // no store yet: start empty
    Data data = files.getDataFromFile(path);
    const char* why = nullptr;
    if (!data.isPresent()) {
        // A file without permission or a directory in its place is not "no store yet": taking it
        // for one would replace it at the first write, and a directory would take every write.
        why = "cannot be read";
    } else {
        // A document nested too deep to be written back is damaged too.
        json parsed = parseJsonText(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
        if (parsed.is_object()) {
            values_ = std::move(parsed);
            return;
        }
        why = "is damaged";
    }
    // Start empty, and keep the old bytes aside so nothing is lost for good.
    std::string kept = files.moveAside(path);
    if (!kept.empty()) {
        log("key-value store %s %s; starting empty and moving it to %s", path.c_str(), why, kept.c_str());
    } else {
        log("key-value store %s %s; starting empty, and it cannot be moved aside", path.c_str(), why);
    }
}

void KeyValueStore::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

const json* KeyValueStore::findLocked(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void KeyValueStore::setLocked(const std::string& key, json value) {
    ensureLoaded();
    values_[key] = std::move(value);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const json* v = findLocked(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    return def;
}

int32_t KeyValueStore::getIntegerForKey(const std::string& key, int32_t def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const json* v = findLocked(key);
    if (!v) return def;
    if (v->is_number_integer()) {
        // A value outside the 32-bit range (a hand-edited file) is not a valid stored integer.
        if (v->is_number_unsigned()) {
            uint64_t u = v->get<uint64_t>();
            return u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(u) : def;
        }
        int64_t i = v->get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return def;
        return static_cast<int32_t>(i);
    }
    if (v->is_number_float()) {
        int64_t n = 0;
        if (!intInRange(v->get<double>(), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n))
            return def;
        return static_cast<int32_t>(n);
    }
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return def;
}

float KeyValueStore::getFloatForKey(const std::string& key, float def) {
    // A stored double beyond the float range reads as the largest float, not an undefined cast.
    return clampToFloat(getDoubleForKey(key, static_cast<double>(def)));
}

double KeyValueStore::getDoubleForKey(const std::string& key, double def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const json* v = findLocked(key);
    if (v && v->is_number()) return v->get<double>();
    return def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    const json* v = findLocked(key);
    if (v && v->is_string()) return v->get<std::string>();
    return def;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, value);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, value);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, static_cast<double>(value));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, value);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    setLocked(key, value);
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(key) != nullptr;
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    values_.erase(key);
}

bool KeyValueStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Replace invalid UTF-8 in keys or texts instead of throwing from dump.
    std::string text = values_.dump(-1, ' ', false, json::error_handler_t::replace);
    return FileUtils::shared().writeStringToFile(text, FileUtils::shared().writablePathFor(kFileName));
}

}  // namespace engine
