// Shared by the record tests: a fresh puzzle store per test, reading the files the test wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "model/MsgPack.h"
#include "model/PuzzleStore.h"
#include "tests/support/TestEnv.h"

namespace records_test {

// Waits for the background writes and runs their completions on this thread.
inline void settleWrites() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
}

// Writes a record file of the writable directory as raw bytes.
inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomic(path, bytes.data(), bytes.size()));
}

// The record file decoded; null when it is missing or does not decode.
inline nlohmann::json readFile(const std::string& path) {
    settleWrites();
    auto data = engine::FileUtils::shared().getDataFromFile(path);
    nlohmann::json out;
    if (!data.isPresent() || !msgpack::decode(data.getBytes(), data.getSize(), out)) return nullptr;
    return out;
}

// Sets TZ for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

// A fixture with a fresh writable directory and a puzzle store restarted on it.
class StoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::KeyValueStore::shared().reload();
        store = PuzzleStore::shared();
        store->setScheduleSeedSource([] { return 12345u; });
        restart();
    }
    void TearDown() override {
        settleWrites();
        store->setScheduleSeedSource(nullptr);
        testing_support::EngineTest::TearDown();
    }
    // Simulates a new start of the app on the files as they are now.
    void restart() {
        settleWrites();
        store->reloadForTesting();
    }
    nlohmann::json statsFile() { return readFile(dir.file("stats")); }

    ScopedTimeZone tz{"UTC0"};
    PuzzleStore* store = nullptr;
};

}  // namespace records_test
