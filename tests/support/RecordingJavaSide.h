// A Java side for tests: records every static call with its exact signature and arguments, and
// answers from results scripted per method.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaCall.h"

namespace testing_support {

class RecordingJavaSide : public engine::JavaSide {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<engine::JavaValue> args;
    };

    std::optional<engine::JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<engine::JavaValue>& args) override;

    // The answer of a method of any class and signature. Unscripted methods answer the neutral
    // value of their signature's result type (nothing, false, 0, "", null array).
    void setResult(const std::string& method, engine::JavaValue result);
    // Makes a method absent, as a missing class or a wrong signature would.
    void setMissing(const std::string& method);

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one method, in order.
    std::vector<Call> callsTo(const std::string& method) const;
    // Each call as "class.method signature", in order.
    std::vector<std::string> callLines() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::map<std::string, std::optional<engine::JavaValue>> scripted_;
};

// Installs a fresh recording side for the life of the object and restores the previous side after.
class InstalledRecordingJavaSide {
public:
    InstalledRecordingJavaSide();
    ~InstalledRecordingJavaSide();
    InstalledRecordingJavaSide(const InstalledRecordingJavaSide&) = delete;
    InstalledRecordingJavaSide& operator=(const InstalledRecordingJavaSide&) = delete;

    RecordingJavaSide& operator*() { return *side_; }
    RecordingJavaSide* operator->() { return side_.get(); }

private:
    std::shared_ptr<RecordingJavaSide> side_;
    std::shared_ptr<engine::JavaSide> previous_;
};

}  // namespace testing_support
