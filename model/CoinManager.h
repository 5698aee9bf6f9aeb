// The hint credits (shown as diamonds) and the ads-off flag, kept enciphered in the file "ss".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Told after every change of the credit count.
class CoinListener {
public:
    virtual void onCoinChanged() = 0;

protected:
    ~CoinListener() = default;
};

class CoinManager {
public:
    // The store, created on first use: it loads "ss" and converts an older balance.
    static CoinManager* shared();

    // The number of hint credits.
    int getCount() const;
    // Spends n credits; false, with nothing changed, when fewer than n are left.
    bool use(int n);
    // Adds n credits.
    void add(int n);
    // The key's value as an int, or def when missing or not a number.
    int getInt(const std::string& key, int def) const;
    // The key's value when it is a boolean, else def.
    bool getBool(const std::string& key, bool def) const;
    // Stores a boolean and rewrites the file; listeners are not told, the flag hook is.
    void setBool(const std::string& key, bool value);
    // Called on the main thread after setBool stored a flag, with its key; the ads switch fills it
    // so that the answer it publishes for other threads follows "ad". Empty by default.
    static std::function<void(const std::string& key)>& flagStoredHook();
    // Tells every listener that the count changed.
    void notifyChanged();

    // Reads "ss" into the record; a record without credits gets the starting 3.
    void loadData();
    // Enciphers the record and writes "ss" at once.
    void saveData();
    // Turns a balance of an older version into credits (once per start).
    void convertToHint();

    // Listeners in registration order; each adds and removes itself.
    std::vector<CoinListener*> listeners;

    // The key "ss" is enciphered with: the build's setting unless a test replaced it.
    static const std::string& cipherKey();
    // Replaces the cipher key at run time (the host may take it from its configuration; tests use their own).
    static void setCipherKey(const std::string& key);
    // Starts again from an empty record and runs the start-up steps (tests simulate a restart with it).
    void reloadForTesting();

private:
    CoinManager();

    nlohmann::json record_;
};
