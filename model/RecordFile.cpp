// Record files: strict reading with damaged files moved aside, and background whole-file writes.
#include "model/RecordFile.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/AsyncWriter.h"
#include "model/MsgPack.h"

namespace records {

ReadResult readRecord(const std::string& name, nlohmann::json& out) {
    // Clears what the caller passed in, so a missing or unreadable file leaves a null document
    // rather than old content.
    out = nlohmann::json();
    auto& files = engine::FileUtils::shared();
    std::string path = files.writablePathFor(name);
    // No file is the normal state before the first save, so nothing is logged or moved.
    if (!files.isFileExist(path)) return ReadResult::kMissing;
    engine::Data data = files.getDataFromFile(path);
    if (!data.isPresent()) {
        setAside(name, "it cannot be read");
        return ReadResult::kDamaged;
    }
    std::string why;
    if (!msgpack::decode(data.getBytes(), data.getSize(), out, &why)) {
        setAside(name, "it is not one MessagePack document: " + why);
        return ReadResult::kDamaged;
    }
    return ReadResult::kLoaded;
}

// Moving the file away keeps the damaged bytes from being overwritten by the next save of the same
// name. Once it is moved, a further read reports kMissing instead of kDamaged.
void setAside(const std::string& name, const std::string& why) {
    std::string kept = engine::FileUtils::shared().moveAside(engine::FileUtils::shared().writablePathFor(name));
    if (!kept.empty()) {
        engine::log("Failed to load %s: %s; kept as %s", name.c_str(), why.c_str(), kept.c_str());
    } else {
        engine::log("Failed to load %s: %s; it could not be moved aside", name.c_str(), why.c_str());
    }
}

void keepAsideAndRewrite(const std::string& name, const std::string& why, const nlohmann::json& record) {
    keepAsideAndRewriteBytes(name, why, msgpack::encode(record));
}

// Unlike setAside, this copies the old file, so the original stays at its path until the atomic
// write replaces it. With one rejected draft, loadDraftGames passes "1 part(s) are not valid" and
// the encoding of the games that did load.
void keepAsideAndRewriteBytes(const std::string& name, const std::string& why, const std::vector<uint8_t>& bytes) {
    auto& files = engine::FileUtils::shared();
    std::string path = files.writablePathFor(name);
    engine::Data old = files.getDataFromFile(path);
    std::string kept = old.isPresent() ? files.copyAside(path, old.getBytes(), old.getSize()) : std::string();
    engine::log("Failed to load %s in part: %s; %s", name.c_str(), why.c_str(),
                kept.empty() ? "no copy could be kept aside" : ("the file is kept as " + kept).c_str());
    // Written here and now rather than in the background: the surviving part is on disk before
    // anything else happens.
    if (files.writeFileAtomic(path, bytes.data(), bytes.size())) {
        engine::log("%s: what could be read is written back", name.c_str());
    } else {
        engine::log("Failed to save %s; it keeps its previous content", name.c_str());
    }
}

// Encoding happens on the calling thread, so the caller may change its record as soon as this
// returns.
void writeRecord(const std::string& name, const nlohmann::json& record, const std::string& savedMessage) {
    writeRecordBytes(name, msgpack::encode(record), savedMessage);
}

void writeRecordBytes(const std::string& name, std::vector<uint8_t> bytes, const std::string& savedMessage) {
    std::string path = engine::FileUtils::shared().writablePathFor(name);
    // The bytes are moved into the write, and the callback holds its own copies of both strings
    // because it can run after this function has returned.
    engine::AsyncWriter::shared().write(path, engine::Data(std::move(bytes)), [name, savedMessage](bool ok) {
        if (ok) {
            engine::log("%s", savedMessage.c_str());
        } else {
            engine::log("Failed to save %s; it keeps its previous content", name.c_str());
        }
    });
}

}  // namespace records
