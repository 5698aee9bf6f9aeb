// A byte buffer with an explicit "missing" state, so a failed read is told apart from an empty file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), present_(true) {}
    Data(const void* p, size_t n)
        : bytes_(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n), present_(true) {}
    static Data fromString(std::string_view s) { return Data(s.data(), s.size()); }

    // False for a buffer that stands for a file that could not be read.
    bool isPresent() const { return present_; }
    bool isNull() const { return bytes_.empty(); }
    const uint8_t* getBytes() const { return bytes_.data(); }
    uint8_t* getBytes() { return bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
    bool present_ = false;
};

}  // namespace engine
