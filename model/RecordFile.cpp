// Record files: strict reading with damaged files moved aside, and background whole-file writes.
#include "model/RecordFile.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/AsyncWriter.h"
#include "model/MsgPack.h"

namespace records {

ReadResult readRecord(const std::string& name, nlohmann::json& out) {
    out = nlohmann::json();
    auto& files = engine::FileUtils::shared();
    std::string path = files.writablePathFor(name);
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

void setAside(const std::string& name, const std::string& why) {
    auto& files = engine::FileUtils::shared();
    std::string path = files.writablePathFor(name);
    std::string bad = path + ".bad";
    if (files.renameFile(path, bad)) {
        engine::log("Failed to load %s: %s; kept as %s.bad", name.c_str(), why.c_str(), name.c_str());
    } else {
        engine::log("Failed to load %s: %s; it could not be moved aside", name.c_str(), why.c_str());
    }
}

void writeRecord(const std::string& name, const nlohmann::json& record, const std::string& savedMessage) {
    writeRecordBytes(name, msgpack::encode(record), savedMessage);
}

void writeRecordBytes(const std::string& name, std::vector<uint8_t> bytes, const std::string& savedMessage) {
    std::string path = engine::FileUtils::shared().writablePathFor(name);
    engine::AsyncWriter::shared().write(path, engine::Data(std::move(bytes)), [name, savedMessage](bool ok) {
        if (ok) {
            engine::log("%s", savedMessage.c_str());
        } else {
            engine::log("Failed to save %s; it keeps its previous content", name.c_str());
        }
    });
}

}  // namespace records
