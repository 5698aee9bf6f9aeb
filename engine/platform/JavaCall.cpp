// The static-call facade over the installed Java side.
#include "engine/platform/JavaCall.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Typed static calls all pass through dispatch, which hands the class path, method name, signature
// and arguments to the one JavaSide held here and passes back an optional variant. Each typed
// caller then checks which alternative the variant holds and falls back to its neutral value on a
// mismatch. Nothing here locks the shared pointer, so installing a side and calling through it
// belong on the same thread.
std::shared_ptr<JavaSide>& installedSide() {
    static std::shared_ptr<JavaSide> side;
    return side;
}

// For a method that was found but answered with another type; dispatch has already logged the ones
// that were not found.
void logWrongResult(const std::string& cls, const std::string& method, const std::string& sig) {
    logTag("JavaCall", "unexpected result type from %s.%s %s", cls.c_str(), method.c_str(), sig.c_str());
}

}  // namespace

// The old side is handed back rather than dropped, so a caller can install it again later.
std::shared_ptr<JavaSide> JavaCall::setJavaSide(std::shared_ptr<JavaSide> side) {
    std::shared_ptr<JavaSide> old = std::move(installedSide());
    installedSide() = std::move(side);
    return old;
}

JavaSide* JavaCall::getJavaSide() { return installedSide().get(); }

// The codes are joined without separators, as JNI expects: a bool and an int with result "V" give
// "(ZI)V", and no arguments give "()V".
std::string JavaCall::makeSignature(const char* resultCode, const std::vector<detail::JavaArg>& args) {
    std::string sig = "(";
    for (const auto& a : args) sig += a.code;
    sig += ")";
    sig += resultCode;
    return sig;
}

std::optional<JavaValue> JavaCall::dispatch(const std::string& cls, const std::string& method,
                                            const std::string& sig, const std::vector<JavaValue>& args) {
    // Hold a reference so a side that replaces itself during the call stays alive until it returns.
    std::shared_ptr<JavaSide> side = installedSide();
    if (!side) {
        logTag("JavaCall", "no Java side for class %s, method %s, signature %s", cls.c_str(), method.c_str(),
               sig.c_str());
        return std::nullopt;
    }
    std::optional<JavaValue> result = side->callStatic(cls, method, sig, args);
    // An empty optional means only "not found"; a void method that ran comes back as an engaged
    // monostate and is not logged.
    if (!result) {
        logTag("JavaCall", "not found: class %s, method %s, signature %s", cls.c_str(), method.c_str(),
               sig.c_str());
    }
    return result;
}

void JavaCall::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<JavaValue>& args) {
    // The result is dropped unchecked, so a method that returns something is accepted here too.
    dispatch(cls, method, sig, args);
}

bool JavaCall::callBoolean(const std::string& cls, const std::string& method, const std::string& sig,
                           const std::vector<JavaValue>& args) {
    auto r = dispatch(cls, method, sig, args);
    if (!r) return false;
    // The alternative must match exactly: an int32_t 1 is not taken as true but logged, and gives
    // false.
    if (auto* b = std::get_if<bool>(&*r)) return *b;
    logWrongResult(cls, method, sig);
    return false;
}

int32_t JavaCall::callInt(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<JavaValue>& args) {
    auto r = dispatch(cls, method, sig, args);
    if (!r) return 0;
    if (auto* i = std::get_if<int32_t>(&*r)) return *i;
    logWrongResult(cls, method, sig);
    return 0;
}

std::string JavaCall::callString(const std::string& cls, const std::string& method, const std::string& sig,
                                 const std::vector<JavaValue>& args) {
    auto r = dispatch(cls, method, sig, args);
    // Java null is an ordinary answer for a reference type, so it gives "" without a log line.
    if (!r || std::holds_alternative<std::nullptr_t>(*r)) return "";
    if (auto* s = std::get_if<std::string>(&*r)) return *s;
    logWrongResult(cls, method, sig);
    return "";
}

Data JavaCall::callByteArray(const std::string& cls, const std::string& method, const std::string& sig,
                             const std::vector<JavaValue>& args) {
    auto r = dispatch(cls, method, sig, args);
    if (!r || std::holds_alternative<std::nullptr_t>(*r)) return Data();
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&*r)) return Data(*bytes);
    logWrongResult(cls, method, sig);
    return Data();
}

std::vector<int32_t> JavaCall::callIntArray(const std::string& cls, const std::string& method,
                                            const std::string& sig, const std::vector<JavaValue>& args) {
    auto r = dispatch(cls, method, sig, args);
    // A missing method, a null and an empty Java array all look the same to the caller.
    if (!r || std::holds_alternative<std::nullptr_t>(*r)) return {};
    if (auto* ints = std::get_if<std::vector<int32_t>>(&*r)) return *ints;
    logWrongResult(cls, method, sig);
    return {};
}

}  // namespace engine
