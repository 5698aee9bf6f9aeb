// The anonymous account's store: its file format, its loading and saving, registration and sign-out.
#include "services/AccountStore.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "model/OptTo.h"
#include "services/NetworkUtils.h"

namespace {

// Each string of the file has a one-byte length.
constexpr size_t kMaxFieldBytes = 255;

void appendField(std::vector<uint8_t>& out, const std::string& value, const char* what) {
    size_t n = value.size();
    if (n > kMaxFieldBytes) {
        engine::log("account %s is longer than %zu bytes, stored shortened", what, kMaxFieldBytes);
        n = kMaxFieldBytes;
    }
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

void AccountInfo::clear() {
    id = 0;
    name.clear();
    avatar.clear();
    token.clear();
}

void from_json(const nlohmann::json& json, AccountInfo& info) {
    if (!json.is_object()) return;
    auto it = json.find("id");
    if (it != json.end() && it->is_number()) {
        if (it->is_number_float()) {
            // A float outside the 32-bit range would be undefined to convert; such an id is unusable.
            double d = it->get<double>();
            if (d >= 0 && d < 4294967296.0) info.id = static_cast<uint32_t>(d);
        } else if (it->is_number_unsigned()) {
            info.id = static_cast<uint32_t>(it->get<uint64_t>());
        } else {
            info.id = static_cast<uint32_t>(it->get<int64_t>());
        }
    }
    opt_to<std::string>(json, "name", info.name);
    opt_to<std::string>(json, "avatar", info.avatar);
    opt_to<std::string>(json, "token", info.token);
}

std::string getAccountFile() { return engine::FileUtils::shared().writablePathFor("account"); }

AccountStore* AccountStore::shared() {
    static AccountStore* store = [] {
        auto* s = new AccountStore();
        s->loadData();
        return s;
    }();
    return store;
}

std::string AccountStore::getToken() const { return account_ ? account_->token : std::string(); }

void AccountStore::loadData() {
    auto& files = engine::FileUtils::shared();
    const std::string path = getAccountFile();
    account_.reset();
    if (!files.isFileExist(path)) return;
    engine::Data data = files.getDataFromFile(path);
    if (!data.isPresent()) {
        // Something that cannot be read stands where the file should be (a directory, a file
        // without permission): it is kept aside and the game starts signed out.
        std::string kept = files.moveAside(path);
        engine::log("account cannot be read; %s; signed out",
                    kept.empty() ? "it could not be moved aside" : ("kept as " + kept).c_str());
        return;
    }
    const std::vector<uint8_t>& bytes = data.bytes();
    account_ = std::make_unique<AccountInfo>();
    size_t pos = 0;
    bool shortFile = false;
    // Bytes the file lacks read as zero: a short id keeps its low bytes, a missing length is 0.
    auto byteAt = [&](size_t i) -> uint8_t {
        if (i < bytes.size()) return bytes[i];
        shortFile = true;
        return 0;
    };
    uint32_t id = 0;
    for (int i = 0; i < 4; ++i) id |= static_cast<uint32_t>(byteAt(pos++)) << (8 * i);
    account_->id = id;
    for (std::string* field : {&account_->name, &account_->avatar, &account_->token}) {
        size_t n = byteAt(pos++);
        // Past the end of a short file there is nothing to read (and no valid position to start at).
        pos = std::min(pos, bytes.size());
        size_t available = bytes.size() - pos;
        if (n > available) {
            shortFile = true;
            n = available;
        }
        std::string value = n ? std::string(reinterpret_cast<const char*>(bytes.data()) + pos, n) : std::string();
        pos += n;
        // The string ends at its first zero byte, if any.
        *field = value.substr(0, value.find('\0'));
    }
    if (shortFile) engine::log("account file ends early, missing parts read as empty");
}

void AccountStore::saveData() {
    if (!account_) return;
    std::vector<uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(account_->id >> (8 * i)));
    appendField(out, account_->name, "name");
    appendField(out, account_->avatar, "avatar");
    appendField(out, account_->token, "token");
    // The file carries the session token: it is written readable by its owner only.
    if (!engine::FileUtils::shared().writeFileAtomic(getAccountFile(), out.data(), out.size()))
        engine::log("account could not be saved");
}

void AccountStore::signOut() {
    if (!account_) return;
    account_->clear();
    saveData();
}

void AccountStore::signInAnonymously(const std::function<void(bool)>& callback) {
    if (account_ && !account_->token.empty()) {
        if (callback) callback(true);
        return;
    }
    vantor::NetworkUtils::POST("user/registerNew", nlohmann::json(), [this, callback](bool ok, std::string body) {
        bool signedIn = ok && onRegistered(body);
        if (callback) callback(signedIn);
    });
}

bool AccountStore::onRegistered(const std::string& body) {
    nlohmann::json reply = engine::parseJsonText(body);
    if (reply.is_discarded() || !(reply.is_object() || reply.is_null())) {
        engine::log("registration reply is not a JSON object, account unchanged");
        return false;
    }
    auto fresh = std::make_unique<AccountInfo>();
    if (reply.is_object()) {
        auto user = reply.find("user");
        if (user != reply.end()) from_json(*user, *fresh);
    }
    opt_to<std::string>(reply, "token", fresh->token);
    // Without a token the account could not sign any request: keep what was stored and try
    // again at the next sign-in.
    if (fresh->token.empty()) {
        engine::log("registration reply without a session token, account unchanged");
        return false;
    }
    account_ = std::move(fresh);
    saveData();
    return true;
}
