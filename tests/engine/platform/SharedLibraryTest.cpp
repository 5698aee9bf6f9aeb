// Libraries loaded while the game runs: the ones it loads are found with their functions, and a
// missing library or function is a logged null, not a crash.
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

using engine::findFunction;
using engine::openSharedLibrary;

TEST(SharedLibraryTest, TheLibrariesTheGameLoadsOpenWithTheirFunctions) {
    struct Case {
        const char* library;
        const char* function;
    };
    for (const Case& c : {Case{"libcurl.so.4", "curl_multi_poll"}, Case{"libSDL2_mixer-2.0.so.0", "Mix_OpenAudio"}}) {
        void* library = openSharedLibrary(c.library);
        ASSERT_NE(library, nullptr) << c.library;
        EXPECT_NE(findFunction(library, c.function), nullptr) << c.function;
        // Opening it again gives the same library, still loaded.
        EXPECT_EQ(openSharedLibrary(c.library), library);
    }
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsALoggedNull) {
    testing_support::LogCapture logs;
    EXPECT_EQ(openSharedLibrary("libsudoku-no-such-library.so.1"), nullptr);
    EXPECT_TRUE(logs.contains("cannot load libsudoku-no-such-library.so.1"));

    void* curl = openSharedLibrary("libcurl.so.4");
    ASSERT_NE(curl, nullptr);
    void (*missing)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(findFunction(curl, "curl_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(logs.contains("no curl_no_such_function"));
    EXPECT_EQ(findFunction(nullptr, "curl_multi_poll"), nullptr);
}

}  // namespace
