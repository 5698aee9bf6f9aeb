// The anonymous account: registered with the account server on first run, kept in the binary
// file "account", and forgotten when the server rejects its session token.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

struct AccountInfo {
    uint32_t id = 0;
    std::string name;
    std::string avatar;
    std::string token;

    void clear();
};

// Reads "id", "name", "avatar" and "token"; missing or mistyped members leave their field as it was.
void from_json(const nlohmann::json& json, AccountInfo& info);

// The full path of the account file in the writable directory.
std::string getAccountFile();

class AccountStore {
public:
    // The one store of the process, loaded from the account file when first asked for.
    static AccountStore* shared();
    virtual ~AccountStore() = default;

    // Ensures an account with a session token: calls back true at once when one is stored,
    // otherwise registers a new anonymous account and calls back with the outcome. An empty
    // callback is not called.
    void signInAnonymously(const std::function<void(bool)>& callback);
    // The session token, "" without an account.
    std::string getToken() const;
    // Forgets the account (id 0, empty strings) and rewrites the file.
    void signOut();

    // Reads the account file; a missing file leaves the store without an account.
    void loadData();
    // Writes the account file (owner-only); without an account nothing is written.
    void saveData();

    // Whether an account record is held at all (a signed-out record counts).
    bool hasRecord() const { return account_ != nullptr; }
    // The record, or null.
    const AccountInfo* getAccount() const { return account_.get(); }

private:
    AccountStore() = default;
    // Applies a registration reply; false when it does not give a session token.
    bool onRegistered(const std::string& body);

    std::unique_ptr<AccountInfo> account_;
};
