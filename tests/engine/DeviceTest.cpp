// The system language number from the locale variables.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"

namespace {

using engine::Device;

// Checks how a locale text becomes a language number and which source supplies that text. The
// first test calls the mapping directly with a table of texts. The fixture tests go through the
// environment instead: they set locale variables one after another and read the language again
// after each step, so a value remembered from an earlier step would fail them. An override, while
// set, takes the place of the environment.
TEST(DeviceLanguage, LocaleTextsMapToLanguageNumbers) {
    const struct {
        const char* locale;
        int lang;
    } cases[] = {
        {"en_US.UTF-8", 0}, {"C", 0},          {"POSIX", 0},          {"", 0},          {"zh_CN.UTF-8", 1},
        {"zh", 1},          {"zh_TW.UTF-8", 20}, {"zh-Hant", 20},     {"zh_Hant_HK", 20}, {"fr_FR", 2},
        {"it_IT", 3},       {"de_DE.UTF-8", 4}, {"es_ES", 5},         {"nl_NL", 6},     {"ru_RU", 7},
        {"ko_KR", 8},       {"ja_JP.UTF-8", 9}, {"hu_HU", 10},        {"pt_BR", 11},    {"ar_EG", 12},
        {"nb_NO", 13},      {"pl_PL", 14},      {"tr_TR", 15},        {"uk_UA", 16},    {"ro_RO", 17},
        {"bg_BG", 18},      {"be_BY", 19},      {"sv_SE", 0},         {"FR_fr", 2},     {"fr@euro", 2},
        {"en_TW", 0},  // "TW" only matters for Chinese
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::languageOfLocale(c.locale), c.lang) << c.locale;
    }
}

class DeviceEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown() matches saved_ to the variables by index, so both lists must keep the same
        // order.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            // The text is copied because the pointer from getenv may not stay valid once the
            // variable is removed; nullopt records a variable that was not set, as distinct from
            // an empty one.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(var);
        }
    }
    void TearDown() override {
        const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (size_t i = 0; i < 3; ++i) {
            if (saved_[i]) {
                ::setenv(vars[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(vars[i]);
            }
        }
        Device::setLocaleOverride(std::nullopt);
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceEnvironment, LcAllWinsOverLcMessagesWhichWinsOverLang) {
    EXPECT_EQ(Device::getSystemLocale(), "C");
    EXPECT_EQ(Device::getCurrentLanguage(), 0);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguage(), 2);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguage(), 4);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguage(), 20);
    ::setenv("LC_ALL", "", 1);  // empty counts as unset
    // With LC_ALL empty the choice falls to LC_MESSAGES, so German (4) is expected and not French
    // (2) from LANG.
    EXPECT_EQ(Device::getCurrentLanguage(), 4);
}

TEST_F(DeviceEnvironment, OverrideReplacesTheEnvironment) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    Device::setLocaleOverride("ko_KR");
    EXPECT_EQ(Device::getCurrentLanguage(), 8);
    // Removing the override brings LANG back into effect: 8 becomes 2.
    Device::setLocaleOverride(std::nullopt);
    EXPECT_EQ(Device::getCurrentLanguage(), 2);
}

}  // namespace
