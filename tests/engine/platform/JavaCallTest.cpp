// The static-call facade: signatures from native argument types, dispatch to the installed Java
// side, and the neutral results with a log line when a class or method is missing.
#include "engine/platform/JavaCall.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingJavaSide.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::JavaCall;
using engine::JavaValue;
using testing_support::InstalledRecordingJavaSide;

class JavaCallTest : public testing_support::EngineTest {
protected:
    InstalledRecordingJavaSide side;
};

// The first argument is the return type and ends up behind the brackets; the rest only lend their
// types. ("Z", 3) gives "(I)Z": the value 3 itself does not matter. No Java side is needed for
// this, so the test uses no fixture.
TEST(JavaCallSignature, FollowsTheArgumentTypesInOrder) {
    EXPECT_EQ(JavaCall::signature("V"), "()V");
    EXPECT_EQ(JavaCall::signature("Z", 3), "(I)Z");
    EXPECT_EQ(JavaCall::signature("V", true), "(Z)V");
    EXPECT_EQ(JavaCall::signature("I", std::string("k")), "(Ljava/lang/String;)I");
    // The literal "b" must count as a string. A pointer converts to bool without a cast, so a
    // careless overload would turn it into Z.
    EXPECT_EQ(JavaCall::signature("V", 1, 2, std::string("a"), "b", false),
              "(IILjava/lang/String;Ljava/lang/String;Z)V");
}

TEST_F(JavaCallTest, PassesClassMethodSignatureAndArguments) {
    side->setResult("isAdReady", true);
    EXPECT_TRUE(JavaCall::callStaticBooleanMethod("com/x/P", "isAdReady", 4));
    ASSERT_EQ(side->calls().size(), 1u);
    const auto& call = side->calls()[0];
    EXPECT_EQ(call.classPath, "com/x/P");
    EXPECT_EQ(call.method, "isAdReady");
    EXPECT_EQ(call.signature, "(I)Z");
    // The argument travels as a typed value, so the comparison checks that it is a 32-bit integer
    // as well as that it is 4.
    EXPECT_EQ(call.args, std::vector<JavaValue>{int32_t{4}});
}

TEST_F(JavaCallTest, MissingMethodLogsItsNameAndGivesTheNeutralValue) {
    // One name for each form of call, so every return type has to produce its own neutral value:
    // false, 0, an empty string or an empty array.
    for (const char* m : {"v", "b", "i", "s", "bytes", "ints"}) side->setMissing(m);
    JavaCall::callStaticVoidMethod("com/x/P", "v", 1);
    EXPECT_FALSE(JavaCall::callStaticBooleanMethod("com/x/P", "b"));
    EXPECT_EQ(JavaCall::callStaticIntMethod("com/x/P", "i", std::string("key")), 0);
    EXPECT_EQ(JavaCall::callStaticStringMethod("com/x/P", "s"), "");
    // The array calls take a finished signature and an argument list, and derive nothing from
    // native types.
    EXPECT_EQ(JavaCall::callByteArray("com/x/P", "bytes", "()[B", {}).getSize(), 0u);
    EXPECT_TRUE(JavaCall::callIntArray("com/x/P", "ints", "()[I", {}).empty());
    EXPECT_TRUE(logs.contains("class com/x/P, method i, signature (Ljava/lang/String;)I"));
    // Six missing methods give exactly six lines, so each failure is logged once and the void call
    // is logged too.
    EXPECT_EQ(logs.lines().size(), 6u);
}

TEST_F(JavaCallTest, NoInstalledSideGivesNeutralValues) {
    // setJavaSide returns the side it replaces. It is put back at the end so that the fixture
    // finds its own side installed when it is torn down.
    auto saved = JavaCall::setJavaSide(nullptr);
    EXPECT_FALSE(JavaCall::callStaticBooleanMethod("com/x/P", "isAdReady", 1));
    EXPECT_EQ(JavaCall::callStaticIntMethod("com/x/P", "getBannerHeight"), 0);
    EXPECT_TRUE(logs.contains("class com/x/P, method getBannerHeight, signature ()I"));
    JavaCall::setJavaSide(saved);
}

TEST_F(JavaCallTest, NullAndWrongTypedResultsGiveEmptyValues) {
    side->setResult("s", nullptr);
    side->setResult("bytes", nullptr);
    side->setResult("ints", nullptr);
    // In these four cases the method exists and answers, but with nothing or with the wrong type.
    // A string given to an int call must become 0 and is not parsed.
    side->setResult("i", std::string("not a number"));
    EXPECT_EQ(JavaCall::callStaticStringMethod("c", "s"), "");
    EXPECT_EQ(JavaCall::callByteArray("c", "bytes", "()[B", {}).getSize(), 0u);
    EXPECT_TRUE(JavaCall::callIntArray("c", "ints", "()[I", {}).empty());
    EXPECT_EQ(JavaCall::callStaticIntMethod("c", "i"), 0);
    EXPECT_TRUE(logs.contains("unexpected result type"));
}

TEST_F(JavaCallTest, ArrayResultsAreCopiedInOrder) {
    // Java bytes are signed, so 255 is -1 on that side; it has to arrive as 255 again. The -2
    // among the integers must keep its sign.
    side->setResult("bytes", std::vector<uint8_t>{1, 2, 255});
    side->setResult("ints", std::vector<int32_t>{13, 1, -2});
    engine::Data d = JavaCall::callByteArray("c", "bytes", "()[B", {});
    ASSERT_EQ(d.getSize(), 3u);
    EXPECT_EQ(d.getBytes()[2], 255);
    EXPECT_EQ(JavaCall::callIntArray("c", "ints", "()[I", {}), (std::vector<int32_t>{13, 1, -2}));
}

}  // namespace
