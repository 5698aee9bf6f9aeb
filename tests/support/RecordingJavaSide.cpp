// The recording Java side.
#include "tests/support/RecordingJavaSide.h"

namespace testing_support {
namespace {

// The neutral answer for the result part of a JNI signature.
engine::JavaValue neutralFor(const std::string& signature) {
    // The result type follows the closing bracket: "(I)Z" leaves "Z".
    std::string result = signature.substr(signature.find(')') + 1);
    if (result == "Z") return false;
    if (result == "I") return int32_t{0};
    if (result == "Ljava/lang/String;") return std::string();
    if (result.starts_with("[")) return nullptr;
    // Void and result types not listed above answer with the empty value.
    return std::monostate{};
}

}  // namespace

// Records the call before looking up the answer, so calls to methods made missing appear in the
// record too.
std::optional<engine::JavaValue> RecordingJavaSide::callStatic(const std::string& classPath,
                                                               const std::string& method,
                                                               const std::string& signature,
                                                               const std::vector<engine::JavaValue>& args) {
    calls_.push_back({classPath, method, signature, args});
    auto it = scripted_.find(method);
    // An entry holding nullopt is returned as it is, which reports the method as missing; only a
    // method without an entry falls through to the neutral value.
    if (it != scripted_.end()) return it->second;
    return neutralFor(signature);
}

// Replaces an earlier script for the name, including one from setMissing().
void RecordingJavaSide::setResult(const std::string& method, engine::JavaValue result) {
    scripted_[method] = std::move(result);
}

void RecordingJavaSide::setMissing(const std::string& method) { scripted_[method] = std::nullopt; }

std::vector<RecordingJavaSide::Call> RecordingJavaSide::callsTo(const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingJavaSide::callLines() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.classPath + "." + c.method + " " + c.signature);
    return out;
}

// side_ is declared before previous_ and so is built first; the second initializer installs it and
// keeps the side it replaced.
InstalledRecordingJavaSide::InstalledRecordingJavaSide()
    : side_(std::make_shared<RecordingJavaSide>()), previous_(engine::JavaCall::setJavaSide(side_)) {}

// Nested installations must end in reverse order, or an older side is put back too soon.
InstalledRecordingJavaSide::~InstalledRecordingJavaSide() { engine::JavaCall::setJavaSide(previous_); }

}  // namespace testing_support
