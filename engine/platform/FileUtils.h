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
    // Moves the writable directory (created when missing); tests use a fresh one each. A relative
    // name is made absolute against the current directory, since relative names are otherwise
    // looked up among the assets. When the directory changes (at start), temporary files that an
    // interrupted write left there are removed.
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

    // How many damaged copies of one file are kept aside.
    static constexpr int kMaxAsideCopies = 5;
    // Moves a damaged file (or whatever stands in its place) aside under a name of its own:
    // NAME.bad, then NAME.bad.2 and so on. Once all kMaxAsideCopies names are taken, the first copy
    // stays and the later ones move down, dropping the oldest of them. Returns the bare name of the
    // copy ("drafts.bad"), or "" when the file could not be moved.
    std::string moveAside(const std::string& fullPath) const;
    // The same, but the bytes are copied aside and the file stays in place.
    std::string copyAside(const std::string& fullPath, const void* bytes, size_t size) const;
    // Removes the temporary files (NAME.tmpN) that interrupted writes left in the writable
    // directory; returns how many were removed.
    int removeStaleTemporaryFiles() const;

    // Test seam: called by writeFileAtomic once the temporary file is complete, just before the
    // rename. Returning false stops the write there, as a crash at that moment would (the
    // temporary file stays, the target is untouched, the write reports failure). Empty removes it.
    using BeforeRenameHook = std::function<bool(const std::string& fullPath)>;
    void setBeforeRenameHook(BeforeRenameHook hook);

private:
    FileUtils();
    // The free name for the next copy aside of fullPath, making room when all are taken.
    std::string nextAsideName(const std::string& fullPath) const;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::mutex hookMutex_;
    BeforeRenameHook beforeRename_;
};

}  // namespace engine
