// Hint credits: the enciphered record file "ss", the conversion of an older balance and the listeners.
#include "model/CoinManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "model/JsonNumbers.h"
#include "model/MsgPack.h"
#include "model/PlaybackSandbox.h"

// The key comes from the build configuration so that it is not written in the code that uses it.
#ifndef SUDOKU_CREDIT_KEY
#error "SUDOKU_CREDIT_KEY must be set by the build"
#endif

namespace {

const char* const kCreditFile = "ss";
const char* const kHintTime = "hintTime";
const int kStartingCredits = 3;

std::string& keyStorage() {
    static std::string key = SUDOKU_CREDIT_KEY;
    return key;
}

// A number of the record as an int; one that does not fit gives def (the loader refuses a credit
// count that does not fit, so this only meets other keys).
int toInt(const nlohmann::json& value, int def) {
    int32_t n = 0;
    return jsonToInt32(value, n) ? n : def;
}

}  // namespace

const std::string& CoinManager::cipherKey() { return keyStorage(); }

void CoinManager::setCipherKey(const std::string& key) { keyStorage() = key; }

CoinManager* CoinManager::shared() {
    static CoinManager* instance = new CoinManager();
    return instance;
}

CoinManager::CoinManager() {
    loadData();
    convertToHint();
}

void CoinManager::reloadForTesting() {
    record_ = nlohmann::json();
    loadData();
    convertToHint();
}

int CoinManager::getCount() const { return getInt(kHintTime, 0); }

bool CoinManager::use(int n) {
    // A negative price would add credits; it is refused like an unaffordable one.
    if (n < 0 || getCount() < n) return false;
    // A game played back from a recording spends none of the player's credits.
    if (PlaybackSandbox::isOn()) return true;
    record_[kHintTime] = static_cast<int64_t>(getCount()) - n;
    saveData();
    notifyChanged();
    return true;
}

void CoinManager::add(int n) {
    if (PlaybackSandbox::isOn()) return;
    record_[kHintTime] = static_cast<int64_t>(getCount()) + n;
    saveData();
    notifyChanged();
}

int CoinManager::getInt(const std::string& key, int def) const {
    if (!record_.is_object()) return def;
    auto it = record_.find(key);
    return it == record_.end() ? def : toInt(*it, def);
}

bool CoinManager::getBool(const std::string& key, bool def) const {
    if (!record_.is_object()) return def;
    auto it = record_.find(key);
    return it != record_.end() && it->is_boolean() ? it->get<bool>() : def;
}

void CoinManager::setBool(const std::string& key, bool value) {
    if (PlaybackSandbox::isOn()) return;
    record_[key] = value;
    saveData();
    if (auto& hook = flagStoredHook()) hook(key);
}

std::function<void(const std::string& key)>& CoinManager::flagStoredHook() {
    static std::function<void(const std::string& key)> hook;
    return hook;
}

void CoinManager::notifyChanged() {
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->onCoinChanged();
}

void CoinManager::loadData() {
    auto& files = engine::FileUtils::shared();
    std::string path = files.writablePathFor(kCreditFile);
    if (files.isFileExist(path)) {
        engine::Data data = files.getDataFromFile(path);
        const std::string& key = cipherKey();
        std::string why;
        nlohmann::json parsed;
        if (!data.isPresent()) {
            why = "it cannot be read";
        } else if (auto plain = engine::xxteaDecrypt(data.getBytes(), data.getSize(),
                                                     reinterpret_cast<const uint8_t*>(key.data()), key.size());
                   !plain) {
            why = "it does not decipher";
        } else if (!msgpack::decode(*plain, parsed, &why)) {
            why = "it is not one MessagePack document: " + why;
        } else if (!parsed.is_object()) {
            why = "it does not hold an object";
        } else if (parsed.contains(kHintTime) && !parsed[kHintTime].is_number()) {
            why = "its credit count is not a number";
        } else if (int32_t n = 0; parsed.contains(kHintTime) && !jsonToInt32(parsed[kHintTime], n)) {
            why = "its credit count is out of range";
        } else {
            record_ = std::move(parsed);
        }
        if (!why.empty()) {
            // The damaged bytes are kept beside the file; the credits start again from 3.
            std::string kept = files.moveAside(path);
            engine::log("invalid data in %s: %s%s", kCreditFile, why.c_str(),
                        kept.empty() ? "; it could not be moved aside" : ("; kept as " + kept).c_str());
        }
    }
    if (!record_.is_object() || !record_.contains(kHintTime)) {
        if (!record_.is_object()) record_ = nlohmann::json::object();
        record_[kHintTime] = kStartingCredits;
    }
}

void CoinManager::convertToHint() {
    int coin = getInt("coin", 0);
    if (record_.contains("coin") && coin >= 1) {
        record_[kHintTime] = static_cast<double>(coin / 10) + getInt(kHintTime, kStartingCredits);
        record_["coin"] = 0;
    }
    saveData();
    notifyChanged();
}

void CoinManager::saveData() {
    std::vector<uint8_t> plain = msgpack::encode(record_);
    const std::string& key = cipherKey();
    std::vector<uint8_t> sealed =
        engine::xxteaEncrypt(plain.data(), plain.size(), reinterpret_cast<const uint8_t*>(key.data()), key.size());
    std::string path = engine::FileUtils::shared().writablePathFor(kCreditFile);
    if (!engine::FileUtils::shared().writeFileAtomic(path, sealed.data(), sealed.size()))
        engine::log("Failed to save %s; the credits stay in memory until the next save", kCreditFile);
}
