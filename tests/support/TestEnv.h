// Test fixture support: a fresh writable directory, a captured log and a drained release pool per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// Captures log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether any captured line contains text.
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// A fresh writable directory for the life of the object; the previous one is restored after.
class TempWritableDir {
public:
    TempWritableDir();
    ~TempWritableDir();
    const std::string& path() const { return path_; }
    // The full path of a bare name in the directory.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
    std::string previous_;
};

// Base fixture: a temporary writable directory, a log capture, and the release pool drained after each test.
class EngineTest : public ::testing::Test {
protected:
    void TearDown() override;
    TempWritableDir dir;
    LogCapture logs;
};

// Path of a file in the shared puzzle collections.
std::string puzzleDataPath(const std::string& name);

}  // namespace testing_support
