// Shared by the record tests: a fresh puzzle store per test, reading the files the test wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "model/GameState.h"
#include "model/MsgPack.h"
#include "model/PuzzleLoader.h"
#include "model/PuzzleStore.h"
#include "services/StatsReporter.h"
#include "tests/support/RecordingJavaSide.h"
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

// A solved grid per record number: a valid grid with its digits relabelled by the record number.
inline int gridAt(int record, int i) {
    int x = i % 9, y = i / 9;
    int base = (x + 3 * (y % 3) + y / 3) % 9;  // 0..8
    return (base + record) % 9 + 1;
}

// Writes a level file of count records under levels/ of dir; open(record, i) tells which cells are empty.
template <class Open>
void writeLevelFile(const std::string& dir, PuzzleGroup group, Difficulty d, int count, Open open) {
    std::vector<uint8_t> bytes = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    for (int r = 0; r < count; ++r) {
        for (int i = 0; i < 81; ++i) bytes.push_back(open(r, i) ? 0 : uint8_t(gridAt(r, i)));
        for (int i = 0; i < 81; ++i) bytes.push_back(uint8_t(gridAt(r, i)));
    }
    std::filesystem::create_directories(dir + "levels");
    writeFile(dir + getPuzzleFileName(group, d), bytes);
}

// A fresh game (in the release pool) of a puzzle whose open cells are those where open(i) holds.
template <class Open>
GameState* makeGame(Open open, Difficulty d = kEasy, int id = 7) {
    std::vector<int> numbers(81), answers(81);
    for (int i = 0; i < 81; ++i) {
        answers[i] = gridAt(0, i);
        numbers[i] = open(i) ? 0 : answers[i];
    }
    auto* puzzle = new Puzzle(id, d, numbers, answers);
    puzzle->autorelease();
    auto* game = new GameState(puzzle);
    game->autorelease();
    return game;
}

// Fills every open cell of the game with its answer.
inline void solve(GameState* game) {
    for (int i = 0; i < 81; ++i) game->cells[i] = game->puzzle->answers[i];
    game->resetUsedNum();
}

// Keeps the reporter's batches and cache files out of the tests.
class SilentReporter : public StatsReporter {
public:
    void onEvent(const std::string&) override {}
    void onEvent(const std::string&, const nlohmann::json&) override {}
    void onAppLaunch() override {}
    void onAppEnterBackground() override {}
    void onAppEnterForeground() override {}
};

// A fixture with a fresh writable directory and a puzzle store restarted on it.
class StoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setStatsReporter(&reporter);
        searchPaths = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({dir.path()});
        store = PuzzleStore::shared();
        store->setScheduleSeedSource([] { return 12345u; });
        restart();
    }
    void TearDown() override {
        settleWrites();
        store->setScheduleSeedSource(nullptr);
        setStatsReporter(nullptr);
        engine::FileUtils::shared().setSearchPaths(searchPaths);
        testing_support::EngineTest::TearDown();
    }
    // Simulates a new start of the app on the files as they are now.
    void restart() {
        settleWrites();
        store->reloadForTesting();
    }
    nlohmann::json statsFile() { return readFile(dir.file("stats")); }

    // The analytics events sent so far, each as its name, then a blank and its parameters when it has any.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo("onEvent")) {
            std::string line = std::get<std::string>(call.args[0]);
            if (call.args.size() > 1) line += " " + std::get<std::string>(call.args[1]);
            out.push_back(line);
        }
        return out;
    }

    nlohmann::json draftsFile() { return readFile(dir.file("drafts")); }

    std::vector<std::string> searchPaths;
    ScopedTimeZone tz{"UTC0"};
    testing_support::InstalledRecordingJavaSide java;
    SilentReporter reporter;
    PuzzleStore* store = nullptr;
};

}  // namespace records_test
