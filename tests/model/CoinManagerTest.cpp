// Hint credits: the first start, the conversion of an older balance, spending, flags and damaged files.
#include "model/CoinManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "model/MsgPack.h"
#include "tests/support/TestEnv.h"

using nlohmann::json;

namespace {

// The cipher calls below read exactly 16 bytes from this pointer, so the key must keep its 16
// characters.
const char* const kTestKey = "test-key-0123456";

// Counts notifications, so a test can tell one change from none or from several.
class CountingListener : public CoinListener {
public:
    void onCoinChanged() override { ++calls; }
    int calls = 0;
};

// Every test works on the one shared CoinManager, so the fixture brings it back to a first start
// each time. Tests then change it through its methods or put a file of their own in "ss" and
// reload.
class CoinManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The key is set before shared() is called, so that a manager made at this point already
        // reads and writes with the test key.
        CoinManager::setCipherKey(kTestKey);
        coins = CoinManager::shared();
        coins->listeners.clear();
        // The singleton may have been made in another test's directory: start again in this one.
        std::filesystem::remove(dir.file("ss"));
        // With "ss" gone the reload takes the first-start path, so each test begins with 3 credits
        // and a freshly written file.
        coins->reloadForTesting();
    }
    void TearDown() override {
        // The list holds bare pointers to listeners that live on a test's stack. They must be
        // dropped before another test causes a notification.
        coins->listeners.clear();
        testing_support::EngineTest::TearDown();
    }

    // Writes "ss" holding the record, enciphered with the test key, and restarts the store on it.
    void restartWith(const json& record) {
        auto plain = msgpack::encode(record);
        auto sealed = engine::xxteaEncrypt(plain.data(), plain.size(), reinterpret_cast<const uint8_t*>(kTestKey), 16);
        // The file has to be in place before the reload, which is what reads it.
        writeRaw(sealed);
        coins->reloadForTesting();
    }
    // Stores the bytes untouched, with no encoding or cipher, so that a test can also lay down a
    // file that is not a valid record.
    void writeRaw(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::FileUtils::shared().writeFileAtomic(dir.file("ss"), bytes.data(), bytes.size()));
    }
    // The record now in "ss", deciphered with the test key.
    json fileRecord() {
        auto data = engine::FileUtils::shared().getDataFromFile(dir.file("ss"));
        auto plain = engine::xxteaDecrypt(data.getBytes(), data.getSize(), reinterpret_cast<const uint8_t*>(kTestKey), 16);
        json out;
        // ASSERT cannot be used in a function that returns a value. ADD_FAILURE marks the test as
        // failed and an unfilled record is returned.
        if (!plain || !msgpack::decode(*plain, out)) ADD_FAILURE() << "ss does not read back";
        return out;
    }

    CoinManager* coins = nullptr;
};

}  // namespace

TEST_F(CoinManagerTest, FirstStartGivesThreeCreditsAndWritesTheFile) {
    EXPECT_EQ(coins->getCount(), 3);
    ASSERT_TRUE(std::filesystem::exists(dir.file("ss")));
    // The comparison is with the whole record, so a first start may write no key besides the
    // count.
    EXPECT_EQ(fileRecord(), (json{{"hintTime", 3}}));
}

TEST_F(CoinManagerTest, FileIsEncipheredWithTheConfiguredKeyOnly) {
    auto data = engine::FileUtils::shared().getDataFromFile(dir.file("ss"));
    auto other = engine::xxteaDecrypt(data.getBytes(), data.getSize(), reinterpret_cast<const uint8_t*>("another-key-9876"), 16);
    json out;
    // A wrong key may give no data, bytes that do not decode or some other record. All of these
    // pass; only getting the true record back would fail.
    EXPECT_FALSE((other && msgpack::decode(*other, out) && out == json{{"hintTime", 3}}));
}

TEST_F(CoinManagerTest, OldBalanceIsConvertedOnceAsAFloatingCount) {
    restartWith({{"coin", 25}, {"hintTime", 4}});
    // Ten coins make one credit and the rest is lost: 25 / 10 is 2, plus the 4 credits already
    // there.
    EXPECT_EQ(coins->getCount(), 6);
    json saved = fileRecord();
    EXPECT_TRUE(saved["hintTime"].is_number_float());
    EXPECT_EQ(saved["hintTime"].get<double>(), 6.0);
    // The coins are set to 0 and not left in place. With 25 still there, the next start would add
    // 2 more and reach 8.
    EXPECT_EQ(saved["coin"], 0);

    // The next start leaves it as it is.
    coins->reloadForTesting();
    EXPECT_EQ(coins->getCount(), 6);
    EXPECT_EQ(fileRecord(), saved);
}

TEST_F(CoinManagerTest, ConversionCases) {
    struct Case {
        json record;
        int credits;
        int coinAfter;
    };
    // The last case shows that a stored count of 0 is kept as 0: 30 / 10 + 0 is 3, while the
    // default of 3 would make it 6.
    const Case cases[] = {
        {{{"coin", 9}}, 3, 0},                     // 9 / 10 is 0, plus the default 3
        {{{"coin", -5}, {"hintTime", 2}}, 2, -5},  // nothing to convert
        {{{"coin", 30}, {"hintTime", 0}}, 3, 0},
    };
    for (const auto& c : cases) {
        restartWith(c.record);
        EXPECT_EQ(coins->getCount(), c.credits) << c.record.dump();
        // 99 is none of the expected values, so a missing "coin" key cannot pass for a stored one.
        EXPECT_EQ(coins->getInt("coin", 99), c.coinAfter) << c.record.dump();
    }
}

TEST_F(CoinManagerTest, UseRefusesWhenTooFewCreditsAreLeft) {
    restartWith({{"hintTime", 1}});
    CountingListener listener;
    coins->listeners.push_back(&listener);
    // The file is removed while the manager keeps its count in memory. If "ss" exists again later,
    // something has written it.
    std::filesystem::remove(dir.file("ss"));

    EXPECT_FALSE(coins->use(2));
    EXPECT_EQ(coins->getCount(), 1);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ss")));  // nothing written
    EXPECT_FALSE(coins->use(-4));                           // a negative price adds nothing
    EXPECT_EQ(coins->getCount(), 1);

    // A price equal to the balance is still accepted and leaves exactly 0.
    EXPECT_TRUE(coins->use(1));
    EXPECT_EQ(coins->getCount(), 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(fileRecord()["hintTime"], 0);
}

TEST_F(CoinManagerTest, AddAfterSpendingEverything) {
    ASSERT_TRUE(coins->use(3));
    coins->add(10);
    // The spent balance of 0 counts as a real value. If it were taken for a missing one, the
    // default of 3 would come back and the sum would be 13.
    EXPECT_EQ(coins->getCount(), 10);
    EXPECT_EQ(fileRecord()["hintTime"], 10);
}

TEST_F(CoinManagerTest, SetBoolWritesTheFileWithoutNotifying) {
    CountingListener listener;
    coins->listeners.push_back(&listener);
    coins->setBool("ad", true);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(coins->getBool("ad", false));
    EXPECT_EQ(fileRecord()["ad"], true);
    // A number under a key read as a boolean gives the default.
    EXPECT_TRUE(coins->getBool("hintTime", true));
    // Asking with both defaults proves that the stored 3 is ignored. If it were converted to true,
    // this second call would return true.
    EXPECT_FALSE(coins->getBool("hintTime", false));
}

TEST_F(CoinManagerTest, DamagedFileIsLoggedKeptAsideAndCreditsStartAgain) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Encodes and enciphers properly, so these cases get past the cipher and fail only on what the
    // record holds.
    auto sealed = [](const json& value) {
        auto plain = msgpack::encode(value);
        return engine::xxteaEncrypt(plain.data(), plain.size(), reinterpret_cast<const uint8_t*>(kTestKey), 16);
    };
    // A good record of 40 credits with one byte too many. Ending with 3 credits shows that the
    // whole file is refused and the readable part is not used.
    auto trailing = msgpack::encode(json{{"hintTime", 40}});
    trailing.push_back(0x01);
    const Case cases[] = {
        {"not enciphered", {1, 2, 3}},
        {"wrong shape", sealed(json::array({1, 2}))},
        {"number", sealed(json(12))},
        {"count not a number", sealed(json{{"hintTime", "many"}})},
        // Counts no int can hold: once cast, they left -2,147,483,648 credits for good.
        {"count of 1e300", sealed(json{{"hintTime", 1e300}})},
        {"count of 2^40", sealed(json{{"hintTime", int64_t(1) << 40}})},
        {"count of -1e10", sealed(json{{"hintTime", -1e10}})},
        {"bytes left over", engine::xxteaEncrypt(trailing.data(), trailing.size(),
                                                 reinterpret_cast<const uint8_t*>(kTestKey), 16)},
    };
    for (const auto& c : cases) {
        // The log and the "ss.bad" of the previous case are cleared, or they would satisfy the
        // checks for this one.
        logs.clear();
        std::filesystem::remove(dir.file("ss.bad"));
        writeRaw(c.bytes);
        coins->reloadForTesting();
        EXPECT_EQ(coins->getCount(), 3) << c.what;
        EXPECT_TRUE(logs.contains("invalid data in ss")) << c.what;
        ASSERT_TRUE(std::filesystem::exists(dir.file("ss.bad"))) << c.what;
        // The damaged file is kept byte for byte, while "ss" itself is replaced by a fresh record.
        EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("ss.bad")).bytes(), c.bytes) << c.what;
        EXPECT_EQ(fileRecord(), (json{{"hintTime", 3}})) << c.what;
    }
}
