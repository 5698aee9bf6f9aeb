// A fixture for the account-server clients: a loopback server as the configured base URL, a
// recording Java side for the client details, and a fresh account store per test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/AccountStore.h"
#include "services/NetworkUtils.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/TestEnv.h"

namespace testing_support {

class AccountServerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(vantor::setBaseUrl(server.baseUrl()));
        java->setResult("getVersion", std::string("1.0.3"));
        java->setResult("getBuild", std::string("42"));
        AccountStore::shared()->loadData();
    }
    void TearDown() override {
        vantor::setBaseUrl("");
        EngineTest::TearDown();
    }

    // Writes the account file and loads it, as a later launch would find it.
    void storeAccountFile(const std::string& bytes) {
        { std::ofstream(dir.file("account"), std::ios::binary) << bytes; }
        AccountStore::shared()->loadData();
    }
    // An account file holding only a token.
    static std::string accountBytesWithToken(const std::string& token) {
        return std::string(4, '\0') + '\0' + '\0' + static_cast<char>(token.size()) + token;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    LoopbackHttpServer server;
    InstalledRecordingJavaSide java;
};

// The outcome of one request callback.
struct Reply {
    bool called = false;
    bool ok = false;
    std::string body;
    vantor::HttpCallback callback() {
        return [this](bool success, std::string text) {
            called = true;
            ok = success;
            body = std::move(text);
        };
    }
    bool wait(int timeoutMs = 5000) { return pumpMainThreadUntil([this] { return called; }, timeoutMs); }
};

}  // namespace testing_support
