// Reading puzzle records from the level files: little-endian int32 count, then 162-byte records
// (81 givens, 81 answers, one unsigned byte per cell in cell-index order).
#include "model/PuzzleLoader.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "framework/Membuf.h"
#include "model/Settings.h"

namespace {

// Each load function builds a LevelFile, which reads the whole file and settles how many records
// are usable, then picks a record number and packs it into an id. LevelFile::read checks that
// number against the count and has readPuzzle seek to the record and build the puzzle. Failures
// come back as null, so callers must test the result. The file is read again on every call; the
// only state kept between calls is the sequential position in Settings.
constexpr int kHeaderSize = 4;
constexpr int kRecordSize = 162;
// Record numbers are 16 bits wide in a puzzle id.
constexpr int kMaxRecords = 0x10000;

// Any value without a case of its own, including a stray byte unpacked from an id, selects the
// easy file.
const char* fileDifficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case kMedium: return "medium";
        case kHard: return "hard";
        case kExpert: return "expert";
        default: return "easy";
    }
}

// One level file read whole, with a stream over its bytes and the number of records usable.
class LevelFile {
public:
    // Every early return leaves count_ at 0, which is how the load functions recognise an unusable
    // file.
    LevelFile(PuzzleGroup group, Difficulty difficulty)
        : name_(getPuzzleFileName(group, difficulty)),
          data_(name_.empty() ? engine::Data() : engine::FileUtils::shared().getDataFromFile(name_)),
          buf_(reinterpret_cast<const char*>(data_.getBytes()),
               reinterpret_cast<const char*>(data_.getBytes()) + data_.getSize()),
          stream_(&buf_) {
        if (name_.empty()) {
            engine::log("no level file for group %d", int(group));
            return;
        }
        if (!data_.isPresent()) {
            engine::log("level file %s is missing", name_.c_str());
            return;
        }
        unsigned char header[kHeaderSize] = {};
        stream_.read(reinterpret_cast<char*>(header), kHeaderSize);
        if (!stream_) {
            engine::log("level file %s is empty", name_.c_str());
            return;
        }
        int32_t announced = int32_t(uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
                                    uint32_t(header[3]) << 24);
        // The division drops a partial last record: 1674 bytes give (1674 - 4) / 162 = 10.
        int64_t present = (int64_t(data_.getSize()) - kHeaderSize) / kRecordSize;
        if (announced <= 0) {
            engine::log("level file %s holds no records", name_.c_str());
            return;
        }
        if (announced > present)
            engine::log("level file %s is cut short: %d records announced, %lld present", name_.c_str(), announced,
                        static_cast<long long>(present));
        // The smallest bound wins: 12 announced with 10 present gives 10. The cap keeps every
        // index within the id's 16 bits.
        count_ = int(std::min<int64_t>({announced, present, kMaxRecords}));
        if (count_ == 0) engine::log("level file %s holds no whole record", name_.c_str());
    }

    // The number of whole records that can be read (0 when the file is unusable).
    int count() const { return count_; }

    // Reads the record id & 0xFFFF, or logs and gives null when it lies past the end.
    Puzzle* read(int id) {
        int index = id & 0xFFFF;
        if (index >= count_) {
            if (count_ > 0) engine::log("record %d lies past the end of level file %s", index, name_.c_str());
            return nullptr;
        }
        Puzzle* puzzle = readPuzzle(stream_, id);
        // A cell value outside 0-9 would start a game that its own save file could not hold.
        auto outside = [](int v) { return v < 0 || v > 9; };
        if (std::any_of(puzzle->numbers.begin(), puzzle->numbers.end(), outside) ||
            std::any_of(puzzle->answers.begin(), puzzle->answers.end(), outside)) {
            engine::log("record %d of level file %s holds a value outside 0-9; refused", index, name_.c_str());
            // No release is needed, as readPuzzle has already called autorelease on the puzzle.
            return nullptr;
        }
        return puzzle;
    }

    // A record number drawn uniformly over [0, count - 1]; count must be above 0.
    int draw() const { return std::uniform_int_distribution<int>(0, count_ - 1)(engine::randomEngine()); }

private:
    // Members are initialised in declaration order, and each depends on the one before: the name
    // finds the data, the buffer points into the data's bytes, and the stream reads the buffer.
    // Reordering them would leave the stream on unset memory.
    std::string name_;
    engine::Data data_;
    vantor::membuf buf_;
    std::istream stream_;
    int count_ = 0;
};

}  // namespace

// An unknown group gives an empty name, which the callers treat as having no file.
std::string getPuzzleFileName(PuzzleGroup group, Difficulty difficulty) {
    const char* pattern = nullptr;
    switch (group) {
        case kGroupClassic: pattern = "levels/%s.dat"; break;
        case kGroupDaily: pattern = "levels/daily_%s.dat"; break;
        case kGroupEvent: pattern = "levels/event_%s.dat"; break;
        default: return "";
    }
    char name[64];
    std::snprintf(name, sizeof name, pattern, fileDifficultyName(difficulty));
    return name;
}

std::string getPuzzleFile(PuzzleGroup group, Difficulty difficulty) {
    std::string name = getPuzzleFileName(group, difficulty);
    return name.empty() ? name : engine::FileUtils::shared().fullPathForFilename(name);
}

Puzzle* readPuzzle(std::istream& stream, int id) {
    // A failed earlier read would make the seek fail, so the stream's error state is cleared
    // first.
    stream.clear();
    // Record 2 starts at 4 + 162 * 2 = 328.
    stream.seekg(std::streamoff(kHeaderSize) + std::streamoff(kRecordSize) * (id & 0xFFFF), std::ios_base::beg);
    std::vector<int> givens(kCellCount), answers(kCellCount);
    auto readByte = [&stream]() {
        std::istream::int_type c = stream.get();
        // Past the end of the stream a cell reads as 0 instead of failing, so the record number
        // must be checked beforehand, as LevelFile::read does.
        return c == std::istream::traits_type::eof() ? 0 : int(c);
    };
    for (int& v : givens) v = readByte();
    for (int& v : answers) v = readByte();
    auto* puzzle = new Puzzle(id, Difficulty((id >> 16) & 0xFF), givens, answers);
    puzzle->autorelease();
    return puzzle;
}

Puzzle* loadPuzzleByIdx(PuzzleGroup group, Difficulty difficulty, int index) {
    LevelFile file(group, difficulty);
    // The range is tested before packing because getPuzzleId does not mask the index: 65536 would
    // spill into the difficulty bits.
    if (index < 0 || index >= file.count()) {
        if (file.count() > 0) engine::log("record %d lies past the end of level file %s", index,
                                          getPuzzleFileName(group, difficulty).c_str());
        return nullptr;
    }
    return file.read(getPuzzleId(group, difficulty, index));
}

Puzzle* loadRandomPuzzle(PuzzleGroup group, Difficulty difficulty) {
    LevelFile file(group, difficulty);
    // draw needs at least one record to choose from.
    if (file.count() == 0) return nullptr;
    return file.read(getPuzzleId(group, difficulty, file.draw()));
}

Puzzle* loadSequentialPuzzle(PuzzleGroup group, Difficulty difficulty) {
    LevelFile file(group, difficulty);
    if (file.count() == 0) return nullptr;
    int s = Settings::getPuzzleSequen(difficulty);
    // The unsigned comparison catches negative positions as well. With 500 records, position 499
    // serves the last one and stores 500; the next call finds 500 out of range and goes on from a
    // random record.
    if (uint32_t(s) >= uint32_t(file.count())) s = file.draw();
    // Stored before the read, so a refused record is stepped over next time. The position is kept
    // per difficulty, not per group.
    Settings::setPuzzleSequen(difficulty, s + 1);
    return file.read(getPuzzleId(group, difficulty, s));
}

// The difficulty comes from bits 16-23 of the id, but the group is taken from the argument, not
// from the id's top byte.
Puzzle* loadGroupPuzzle(PuzzleGroup group, int id) {
    LevelFile file(group, Difficulty((id >> 16) & 0xFF));
    return file.read(id);
}
