// Reading and writing the player's record files in the writable directory ("drafts", "stats", "achv",
// "events"): strict MessagePack, damaged files kept aside as NAME.bad (then NAME.bad.2, ...), writes
// handed to the background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace records {

// The line the games in progress, the achievement states and the event progress log when their
// file, or a part of it, cannot be read.
inline constexpr const char* kParseFailureLine = "Failed to parse draft game";

enum class ReadResult {
    kMissing,  // no file yet: the record starts empty, nothing is logged
    kLoaded,   // the whole file decoded as one document
    kDamaged,  // unreadable or undecodable: logged and moved aside, the record starts empty
};

// Reads writable directory + name as one strict MessagePack document into out.
ReadResult readRecord(const std::string& name, nlohmann::json& out);

// Logs why the named file cannot be used and moves it aside (NAME.bad, NAME.bad.2, ...), so that
// its bytes are not lost when the record is next written.
void setAside(const std::string& name, const std::string& why);

// For a file of which only a part could be read: keeps a copy of the file aside, then writes what
// was read back in its place at once, so that every later start reads the same surviving data.
void keepAsideAndRewrite(const std::string& name, const std::string& why, const nlohmann::json& record);
// The same with the surviving record already encoded.
void keepAsideAndRewriteBytes(const std::string& name, const std::string& why, const std::vector<uint8_t>& bytes);

// Encodes the record and hands a copy of the bytes to the background writer; the file is replaced
// whole. The completion logs savedMessage on success and a failure line naming the file otherwise.
void writeRecord(const std::string& name, const nlohmann::json& record, const std::string& savedMessage);
// The same for bytes already encoded.
void writeRecordBytes(const std::string& name, std::vector<uint8_t> bytes, const std::string& savedMessage);

}  // namespace records
