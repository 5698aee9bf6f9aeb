// File lookup, whole-file reads and atomic whole-file writes.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/AssetDir.h"
#include "engine/platform/UserDataDir.h"

namespace engine {
namespace fs = std::filesystem;

// The first call runs the constructor, which sets up the search paths that reads go through and
// the writable directory. Writes take full paths and consult neither. Whole-file writes and copies
// aside end in writeFileAtomic, whose leftover temporary files removeStaleTemporaryFiles
// recognises by name alone, so the naming in those two must stay in step.
FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    if (std::string assets = findAssetDir(); !assets.empty()) addSearchPath(assets);
    // Without a data folder the writable path stays empty: the host reports it and stops.
    if (std::string dir = findUserDataDir(); !dir.empty()) {
        prepareUserDataDir(dir);
        writablePath_ = dir + "/";
        // The process starts here: temporary files of writes that its last run did not finish go.
        removeStaleTemporaryFiles();
    }
}

// The list is taken by value, so passing getSearchPaths() still works although the member is
// cleared first.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path;
    // Lookups join folder and name by plain concatenation, so the slash has to be there. An empty
    // path stays empty and makes names resolve against the current directory.
    if (!p.empty() && p.back() != '/') p += '/';
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::error_code ec;
    // An absolute name may also be a folder, while a search-path match must be a regular file.
    if (filename.front() == '/') return fs::exists(filename, ec) ? filename : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return Data();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Data();
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    // A read error ends the loop just as the end of the file does; this flag tells them apart, so
    // that a partly read file is not returned as if whole.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("failed to read %s", path.c_str());
        return Data();
    }
    return Data(std::move(bytes));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename).toString();
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (ec) {
        log("writable directory %s cannot be made absolute (%s); it stays %s", dir.c_str(), ec.message().c_str(),
            writablePath_.c_str());
        return;
    }
    // Normalising and ending in a slash makes "saves" and "saves/" compare equal below, so setting
    // the same folder again does not sweep away temporary files that running writes still need.
    std::string p = absolute.lexically_normal().string();
    if (p.empty() || p.back() != '/') p.push_back('/');
    fs::create_directories(p, ec);
    const bool moved = p != writablePath_;
    writablePath_ = p;
    if (moved) removeStaleTemporaryFiles();
}

int FileUtils::removeStaleTemporaryFiles() const {
    std::error_code ec;
    fs::directory_iterator it(writablePath_, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        // writeFileAtomic's temporary names: the target's name, ".tmp" and a serial number.
        const std::string name = it->path().filename().string();
        // In "drafts.tmp12" dot is 6 and the digits start at 10. Names such as ".tmp12",
        // "drafts.tmp" and "a.tmp1.bak" do not fit the pattern and are kept.
        const size_t dot = name.rfind(".tmp");
        if (dot == std::string::npos || dot == 0 || dot + 4 == name.size()) continue;
        if (name.find_first_not_of("0123456789", dot + 4) != std::string::npos) continue;
        std::error_code rm;
        if (!it->is_regular_file(rm)) continue;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0)
        log("removed %d temporary file(s) that interrupted writes left in %s", removed, writablePath_.c_str());
    return removed;
}

void FileUtils::setBeforeRenameHook(BeforeRenameHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex_);
    beforeRename_ = std::move(hook);
}

bool FileUtils::writeFileAtomic(const std::string& fullPath, const void* bytes, size_t size) const {
    // A temporary name of its own per write, so that two threads writing one path never share it.
    static std::atomic<unsigned> serial{0};
    // The file lies beside the target because rename cannot cross file systems. The serial
    // restarts at 0 in each process, so a leftover name can come up again; O_TRUNC then empties
    // that file.
    std::string tmp = fullPath + ".tmp" + std::to_string(serial.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    while (left > 0) {
        // One call may take fewer bytes than asked, so p and left advance by what it took; a call
        // interrupted by a signal is simply repeated.
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            log("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // The data must reach the disk before the rename, or a power loss could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log("cannot finish %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    BeforeRenameHook hook;
    {
        // The hook is copied under the lock but called outside it, so it may call
        // setBeforeRenameHook itself without a deadlock.
        std::lock_guard<std::mutex> lock(hookMutex_);
        hook = beforeRename_;
    }
    if (hook && !hook(fullPath)) {
        log("write of %s stopped before its rename", fullPath.c_str());
        return false;
    }
    // The switch is a single step: whoever opens fullPath gets the whole old file or the whole new
    // one.
    if (::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        log("cannot replace %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    fs::remove(fullPath, ec);
    // Success is judged by what is there afterwards, so removing a file that never existed also
    // returns true.
    return !fs::exists(fullPath, ec);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

namespace {

std::string asideName(const std::string& fullPath, int n) {
    return n == 1 ? fullPath + ".bad" : fullPath + ".bad." + std::to_string(n);
}

std::string bareName(const std::string& fullPath) { return fs::path(fullPath).filename().string(); }

}  // namespace

std::string FileUtils::nextAsideName(const std::string& fullPath) const {
    std::error_code ec;
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        std::string name = asideName(fullPath, n);
        // symlink_status does not follow links, so a dangling link still counts as a taken name.
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
    // Every name is taken: the first copy (nearest to what the player had) stays, the oldest of
    // the later ones goes, and the rest move down so that the newest takes the last name.
    fs::remove_all(asideName(fullPath, 2), ec);
    // The order must be ascending, as each rename goes to the name just vacated: with .bad.2
    // removed, 3, 4 and 5 become 2, 3 and 4, which frees .bad.5.
    for (int n = 3; n <= kMaxAsideCopies; ++n) fs::rename(asideName(fullPath, n), asideName(fullPath, n - 1), ec);
    return asideName(fullPath, kMaxAsideCopies);
}

std::string FileUtils::moveAside(const std::string& fullPath) const {
    std::string target = nextAsideName(fullPath);
    return renameFile(fullPath, target) ? bareName(target) : std::string();
}

std::string FileUtils::copyAside(const std::string& fullPath, const void* bytes, size_t size) const {
    std::string target = nextAsideName(fullPath);
    // The content comes from the caller's bytes; fullPath only supplies the name and is not read.
    return writeFileAtomic(target, bytes, size) ? bareName(target) : std::string();
}

}  // namespace engine
