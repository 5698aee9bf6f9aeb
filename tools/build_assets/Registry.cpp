// The lists of registered recipe families.
#include "tools/build_assets/Registry.h"

#include <algorithm>

namespace assets {
namespace {

// Collects families while static objects are being initialised and later returns them as sorted
// copies. The lists are function-local statics, so each exists by its first registration,
// whichever source file is initialised first.
std::vector<FrameFamily>& frameList() {
    static std::vector<FrameFamily> list;
    return list;
}
std::vector<FileFamily>& fileList() {
    static std::vector<FileFamily> list;
    return list;
}

}  // namespace

bool registerFrames(FrameFamily family) {
    frameList().push_back(std::move(family));
    // The result gives ASSET_FRAMES a value to initialise its static with, which is what triggers
    // the call.
    return true;
}

bool registerFiles(FileFamily family) {
    fileList().push_back(std::move(family));
    return true;
}

std::vector<FrameFamily> frameFamilies() {
    std::vector<FrameFamily> out = frameList();
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

std::vector<FileFamily> fileFamilies() {
    std::vector<FileFamily> out = fileList();
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

}  // namespace assets
