// What every fuzz harness shares: a quiet, headless engine over a private writable directory,
// and small helpers to turn fuzz bytes into files and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace fuzz {

// Sets the engine up once per process: a fresh temporary writable directory searched before the
// assets, the log silenced, a headless director with the phone design size and a silent sound device.
void setUp();
// The writable directory, ending with "/".
const std::string& writableDir();
// Writes bytes to a file of the writable directory (name may hold one subfolder, made as needed).
void writeFile(const std::string& name, const uint8_t* data, size_t size);
void writeFile(const std::string& name, const std::string& text);
// Removes a file of the writable directory and its ".bad" copy.
void removeFile(const std::string& name);
// Finishes queued work: background writes, main-thread jobs, then the release pool.
void settle();
// Steps the director n frames of 1/60 s.
void stepFrames(int n);
// The bytes as text.
inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
// The text split at the first line "----" into two parts (the second empty when there is none).
std::pair<std::string, std::string> splitParts(const std::string& text);

}  // namespace fuzz
