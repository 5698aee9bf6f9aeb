// Static calls into the app's Java side by class path, method name and JNI signature. The host
// installs the Java side; a class or method it lacks is logged and gives the neutral value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

// A value crossing to or from Java: nothing (a void result), Java null, boolean, int, string,
// byte array or int array.
using JavaValue = std::variant<std::monostate, std::nullptr_t, bool, int32_t, std::string,
                               std::vector<uint8_t>, std::vector<int32_t>>;

// What the host puts under the game in place of a Java runtime.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    // Runs one static method; nullopt when the class, or a method of that name and signature, is
    // not there. Called on the main thread only.
    virtual std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaValue>& args) = 0;
};

namespace detail {
// One native argument with its JNI type code.
struct JavaArg {
    const char* code;
    JavaValue value;
};
inline JavaArg javaArg(int32_t v) { return {"I", JavaValue(std::in_place_type<int32_t>, v)}; }
inline JavaArg javaArg(bool v) { return {"Z", JavaValue(std::in_place_type<bool>, v)}; }
inline JavaArg javaArg(const std::string& v) {
    return {"Ljava/lang/String;", JavaValue(std::in_place_type<std::string>, v)};
}
inline JavaArg javaArg(const char* v) {
    return {"Ljava/lang/String;", JavaValue(std::in_place_type<std::string>, v ? v : "")};
}
}  // namespace detail

class JavaCall {
public:
    // Installs the Java side (null removes it) and returns the one it replaces.
    static std::shared_ptr<JavaSide> setJavaSide(std::shared_ptr<JavaSide> side);
    // The installed Java side, or null.
    static JavaSide* getJavaSide();

    // The JNI signature of a static method taking these native arguments, e.g. "(ILjava/lang/String;)Z".
    template <typename... Args>
    static std::string signature(const char* resultCode, const Args&... args) {
        return makeSignature(resultCode, {detail::javaArg(args)...});
    }

    // Calls with the signature derived from the native argument types (int I, bool Z, string
    // Ljava/lang/String;). A missing class or method gives false, 0 or "".
    template <typename... Args>
    static void callStaticVoidMethod(const std::string& cls, const std::string& method, const Args&... args) {
        callVoid(cls, method, signature("V", args...), {detail::javaArg(args).value...});
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const std::string& cls, const std::string& method, const Args&... args) {
        return callBoolean(cls, method, signature("Z", args...), {detail::javaArg(args).value...});
    }
    template <typename... Args>
    static int32_t callStaticIntMethod(const std::string& cls, const std::string& method, const Args&... args) {
        return callInt(cls, method, signature("I", args...), {detail::javaArg(args).value...});
    }
    template <typename... Args>
    static std::string callStaticStringMethod(const std::string& cls, const std::string& method,
                                              const Args&... args) {
        return callString(cls, method, signature("Ljava/lang/String;", args...), {detail::javaArg(args).value...});
    }

    // Calls with an explicit signature. Each gives the neutral value of its type when the side is
    // missing, the method is missing or the result has the wrong type; a Java null string or array
    // gives "" or an empty buffer.
    static void callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                         const std::vector<JavaValue>& args);
    static bool callBoolean(const std::string& cls, const std::string& method, const std::string& sig,
                            const std::vector<JavaValue>& args);
    static int32_t callInt(const std::string& cls, const std::string& method, const std::string& sig,
                           const std::vector<JavaValue>& args);
    static std::string callString(const std::string& cls, const std::string& method, const std::string& sig,
                                  const std::vector<JavaValue>& args);
    // A copy of the returned byte array; an empty buffer for null.
    static Data callByteArray(const std::string& cls, const std::string& method, const std::string& sig,
                              const std::vector<JavaValue>& args);
    // The returned int array in order; empty for null.
    static std::vector<int32_t> callIntArray(const std::string& cls, const std::string& method,
                                             const std::string& sig, const std::vector<JavaValue>& args);

private:
    static std::string makeSignature(const char* resultCode, const std::vector<detail::JavaArg>& args);
    static std::optional<JavaValue> dispatch(const std::string& cls, const std::string& method,
                                             const std::string& sig, const std::vector<JavaValue>& args);
};

}  // namespace engine
