// Asset lookup through search paths, the writable directory, and whole-file reads and writes.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

class FileUtils {
public:
    // The one instance of the process.
    static FileUtils& shared();

    // Replaces the asset search paths; a relative file name is looked up in them in order.
    void setSearchPaths(std::vector<std::string> paths);
    // Adds one search path after (or, with front, before) the others.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a file: an absolute path as it is, else the first search-path match, else "".
    std::string fullPathForFilename(const std::string& filename) const;
    // Whether the file exists (absolute, or found through the search paths).
    bool isFileExist(const std::string& filename) const;

    // The whole file as bytes; a buffer that is not present when the file cannot be opened.
    Data getDataFromFile(const std::string& filename) const;
    // The whole file as text; "" when it cannot be read.
    std::string getStringFromFile(const std::string& filename) const;

    // The writable directory, with a trailing slash: at first the game's data folder
    // (UserDataDir.h), made when missing; "" when there is none.
    const std::string& getWritablePath() const { return writablePath_; }
    // Moves the writable directory (created when missing); tests use a fresh one each.
    void setWritablePath(const std::string& dir);
    // The path of a bare file name in the writable directory.
    std::string writablePathFor(const std::string& name) const { return writablePath_ + name; }

    // Writes the bytes whole: to a temporary file beside the target, then renamed over it,
    // so an interrupted write leaves the previous file as it was. Returns success.
    bool writeFileAtomic(const std::string& fullPath, const void* bytes, size_t size) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const {
        return writeFileAtomic(fullPath, data.getBytes(), data.getSize());
    }
    bool writeStringToFile(const std::string& s, const std::string& fullPath) const {
        return writeFileAtomic(fullPath, s.data(), s.size());
    }
    // Removes a file; true when it is gone afterwards.
    bool removeFile(const std::string& fullPath) const;
    // Renames a file, replacing the target; returns success.
    bool renameFile(const std::string& from, const std::string& to) const;

    // Test seam: called by writeFileAtomic once the temporary file is complete, just before the
    // rename. Returning false stops the write there, as a crash at that moment would (the
    // temporary file stays, the target is untouched, the write reports failure). Empty removes it.
    using BeforeRenameHook = std::function<bool(const std::string& fullPath)>;
    void setBeforeRenameHook(BeforeRenameHook hook);

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::mutex hookMutex_;
    BeforeRenameHook beforeRename_;
};

}  // namespace engine
