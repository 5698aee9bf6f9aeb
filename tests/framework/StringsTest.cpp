// String tables, language choice and localised image names.
#include <gtest/gtest.h>

#include "tests/framework/StringsTestSupport.h"

namespace {

using framework_tests::StringsFixture;

// Exercises the string tables through small JSON files in a scratch folder that is searched first.
// SetUp writes an English and a French table; a test then picks a language, by overriding the
// system locale or by storing "lang", calls loadStrings and looks texts up with L_STR. Lookups use
// what was loaded, so a file written later does not show until the tables are read again. A second
// fixture registers tiny sprite frames to test image names, and the last test reads the shipped
// English file instead.
class StringsTest : public StringsFixture {
protected:
    void SetUp() override {
        StringsFixture::SetUp();
        // The English table carries the odd members the lookup test needs: a number under "Not
        // text" and an empty string under "Blank".
        writeStrings("en", R"({"Hello": "Hello", "GAME_DONE_TITLE": "Well done!", "Only English": "Only English",
                              "Not text": 5, "Blank": ""})");
        // French blanks a title that English has and adds a key that English lacks, so each step
        // of the fallback has its own key.
        writeStrings("fr", R"({"Hello": "Bonjour", "GAME_DONE_TITLE": "", "French only": "Seulement"})");
    }
};

TEST_F(StringsTest, LanguageFollowsTheSystemUntilOneIsStored) {
    // The number and the code can disagree: nl_NL gives 6 and hu_HU gives 10, yet both use the
    // code "en".
    const struct {
        const char* locale;
        int lang;
        const char* code;
    } cases[] = {
        {"zh_TW.UTF-8", 20, "zh_TW"}, {"zh-Hant", 20, "zh_TW"}, {"zh_CN.UTF-8", 1, "zh"},
        {"fr_FR.UTF-8", 2, "fr"},     {"ja_JP", 9, "jp"},        {"nl_NL", 6, "en"},
        {"pt_BR", 11, "pt"},          {"sv_SE", 0, "en"},        {"C", 0, "en"},
        {"hu_HU", 10, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        setSystemLocale(c.locale);
        EXPECT_EQ(vantor::getLang(), c.lang);
        EXPECT_EQ(vantor::getLanguageCode(), c.code);
    }
    setSystemLocale("fr_FR");
    // A stored -1 counts as no choice, so the fr_FR locale decides and gives 2. The stored 8 below
    // then wins over that same locale.
    storeLang(-1);
    EXPECT_EQ(vantor::getLang(), 2);
    storeLang(8);
    EXPECT_EQ(vantor::getLang(), 8);
    EXPECT_EQ(vantor::getLanguageCode(), "ko");
}

TEST_F(StringsTest, LanguageFilesFollowTheTable) {
    EXPECT_EQ(vantor::languageFileOf(20), "i18n/zh_TW.json");
    EXPECT_EQ(vantor::languageFileOf(9), "i18n/jp.json");
    // Numbers without a table of their own, a negative one included, give the English file and
    // code.
    for (int lang : {6, 10, 12, 19, 21, -3}) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(vantor::languageFileOf(lang), "i18n/en.json");
        EXPECT_STREQ(vantor::languageCodeOf(lang), "en");
    }
}

TEST_F(StringsTest, LookupFallsBackToEnglishThenToTheKey) {
    storeLang(2);
    vantor::loadStrings();
    EXPECT_EQ(vantor::L_STR("Hello"), "Bonjour");
    EXPECT_EQ(vantor::L_STR("French only"), "Seulement");
    EXPECT_EQ(vantor::L_STR("GAME_DONE_TITLE"), "Well done!");  // blank translation
    EXPECT_EQ(vantor::L_STR("Only English"), "Only English");
    EXPECT_EQ(vantor::L_STR("Not text"), "Not text");  // ignored member
    // "Blank" is empty in English and absent from French, so neither table supplies a text and the
    // key itself is shown.
    EXPECT_EQ(vantor::L_STR("Blank"), "Blank");
    EXPECT_EQ(vantor::L_STR("Nowhere"), "Nowhere");
    // The number under "Not text" is skipped on its own; it does not make the whole file count as
    // broken.
    EXPECT_FALSE(logs.contains("Failed to parse"));
}

TEST_F(StringsTest, EnglishLeavesTheCurrentTableEmpty) {
    storeLang(2);
    vantor::loadStrings();
    storeLang(0);
    vantor::loadStrings();
    // The French table must be gone after the switch, or "Hello" would still read "Bonjour" and
    // the next lookup "Seulement".
    EXPECT_EQ(vantor::L_STR("Hello"), "Hello");
    EXPECT_EQ(vantor::L_STR("French only"), "French only");
}

TEST_F(StringsTest, LanguageWithoutAFileReadsEnglish) {
    setSystemLocale("nl_NL.UTF-8");
    // This text differs from its key, so getting it back proves the English file was read and the
    // key fallback was not used.
    writeStrings("en", R"({"Hello": "Hello there"})");
    vantor::loadStrings();
    EXPECT_EQ(vantor::getLang(), 6);
    EXPECT_EQ(vantor::L_STR("Hello"), "Hello there");
    EXPECT_FALSE(logs.contains("Failed to parse"));
}

TEST_F(StringsTest, TraditionalChineseLoadsItsOwnFile) {
    setSystemLocale("zh_TW.UTF-8");
    writeStrings("zh_TW", R"({"Hello": "哈囉"})");
    // The two files hold different greetings, so loading zh.json by mistake would show up in the
    // lookup.
    writeStrings("zh", R"({"Hello": "你好"})");
    vantor::loadStrings();
    EXPECT_EQ(vantor::L_STR("Hello"), "哈囉");
}

TEST_F(StringsTest, BrokenFilesLeaveTheirTableEmpty) {
    const struct {
        const char* name;
        const char* french;  // nullptr: no file
    } cases[] = {{"missing", nullptr}, {"truncated", R"({"Hello": "Bon)"}, {"array", R"(["Hello"])"},
                 {"number", "42"}, {"empty", ""}};
    // The shipped asset tree holds every table, so only the scratch folder is searched here.
    engine::FileUtils::shared().setSearchPaths({dir.path()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp and the previous case leave a fr.json behind; without this removal the "missing"
        // case would read it.
        std::filesystem::remove(dir.path() + "i18n/fr.json");
        if (c.french) writeStrings("fr", c.french);
        storeLang(2);
        // Cleared so that each case has to log its own failure.
        logs.clear();
        vantor::loadStrings();
        EXPECT_TRUE(logs.contains("Failed to parse i18n file: ")) << c.name;
        EXPECT_TRUE(logs.contains("fr.json"));
        // Both texts now come from the intact English table, not from the French file.
        EXPECT_EQ(vantor::L_STR("Hello"), "Hello");
        EXPECT_EQ(vantor::L_STR("GAME_DONE_TITLE"), "Well done!");
    }
}

TEST_F(StringsTest, BrokenEnglishShowsTheKeys) {
    writeStrings("en", "{not json");
    storeLang(0);
    vantor::loadStrings();
    EXPECT_TRUE(logs.contains("Failed to parse i18n file: "));
    EXPECT_EQ(vantor::L_STR("GAME_DONE_TITLE"), "GAME_DONE_TITLE");
}

TEST_F(StringsTest, SetLangStoresAndReloadsOnlyOnAChange) {
    vantor::loadStrings();
    EXPECT_EQ(vantor::L_STR("Hello"), "Hello");
    vantor::setLang(vantor::LanguageType::kFrench);
    EXPECT_EQ(vantor::L_STR("Hello"), "Bonjour");
    engine::KeyValueStore::shared().reload();  // it is on disk
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("lang", -1), 2);

    // The same language again does not touch the tables.
    writeStrings("fr", R"({"Hello": "Salut"})");
    // The file now says "Salut", so still seeing "Bonjour" shows that it was not read again.
    vantor::setLang(vantor::LanguageType::kFrench);
    EXPECT_EQ(vantor::L_STR("Hello"), "Bonjour");

    // Choosing the system's language while following the system stores nothing.
    storeLang(-1);
    setSystemLocale("fr_FR");
    // The locale already makes the current language 2, so this is no change and the stored -1
    // stays. The language keeps following the system.
    vantor::setLang(vantor::LanguageType::kFrench);
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("lang", -1), -1);
}

TEST_F(StringsTest, EnglishTextsOfATranslation) {
    writeStrings("fr", R"({"A %d": "Le %d", "B %d": "Le %d", "C": "Autre"})");
    storeLang(2);
    vantor::loadStrings();
    // Two English keys share this French text, so the reverse lookup returns both.
    EXPECT_EQ(vantor::englishTextsFor("Le %d"), (std::vector<std::string>{"A %d", "B %d"}));
    EXPECT_TRUE(vantor::englishTextsFor("Unknown").empty());
}

class LocalizedImageTest : public StringsFixture {
protected:
    void addFrame(const std::string& name) {
        static const uint8_t pixel[4] = {255, 255, 255, 255};
        auto* texture = engine::createRef<engine::Texture2D>(pixel, 1, 1);
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(texture), name);
    }
};

TEST_F(LocalizedImageTest, NameTakesTheLanguageCodeWhenTheFrameExists) {
    addFrame("title_fr.png");
    addFrame("title_zh_TW.png");
    // With fr_FR, "title_en.png" becomes "title_fr.png", which addFrame registered. With de_DE
    // there is no such frame, so the name comes back unchanged.
    const struct {
        const char* locale;
        const char* name;
        const char* expected;
    } cases[] = {
        {"fr_FR", "title_en.png", "title_fr.png"},
        {"de_DE", "title_en.png", "title_en.png"},      // no German frame
        {"zh_TW", "title_en.png", "title_zh_TW.png"},
        {"fr_FR", "title.png", "title.png"},            // no language in the name
        {"fr_FR", "title_en.jpg", "title_en.jpg"},
        {"fr_FR", "en.png", "en.png"},
        {"fr_FR", "_en.png", "_en.png"},                // "_fr.png" is not a frame
        {"en_US", "title_en.png", "title_en.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name);
        setSystemLocale(c.locale);
        EXPECT_EQ(vantor::getLocalizedImage(c.name), c.expected);
    }
}

// Derives from the engine fixture directly, so no scratch en.json hides the shipped one.
class EnglishAssetTest : public testing_support::EngineTest {};

TEST_F(EnglishAssetTest, ShipsEveryDifficultyAndMonthName) {
    // The last argument turns parse exceptions off; a broken file gives a discarded value, which
    // the is_object check catches.
    auto doc = nlohmann::json::parse(engine::FileUtils::shared().getStringFromFile("i18n/en.json"), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    for (const char* key : {"Easy", "Medium", "Hard", "Expert", "January", "February", "March", "April", "May",
                            "June", "July", "August", "September", "October", "November", "December", "Jan",
                            "Feb", "Mar", "Apr", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        SCOPED_TRACE(key);
        // Must come before doc[key], which would insert a null for an absent key.
        ASSERT_TRUE(doc.contains(key));
        EXPECT_EQ(doc[key], key);
    }
}

}  // namespace
