// Formatting: whole texts of any length, the checked conversions with their English fallback, the
// 127-character cap, number lists and replacement.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/framework/StringsTestSupport.h"

namespace {

using framework_tests::StringsFixture;

// Checks the step that compares a format with its arguments before the C library sees it. A
// fitting format is carried out; a translated one that does not fit gives way to the English text
// of the same key; if that does not fit either, the text is shown unchanged and a log line is
// written. Translation tests write the tables, store the language and call loadStrings in that
// order. Joining and replacing, at the end, need none of this and use plain tests.
class FormatTest : public StringsFixture {};

TEST_F(FormatTest, FormatsTheArgumentKindsItIsGiven) {
    const char* nullText = nullptr;
    std::string name = "Hard";
    enum class Level { kThree = 3 };
    EXPECT_EQ(vantor::format("Mistakes: %1d/%1d", 2, 3), "Mistakes: 2/3");
    EXPECT_EQ(vantor::format("%02d:%02d", 5, 7), "05:07");
    EXPECT_EQ(vantor::format("760, %.0f", 1334.4), "760, 1334");
    // 2.25 is held exactly in binary, so this is a true tie and rounds to the even digit, 2.2 and
    // not 2.3.
    EXPECT_EQ(vantor::format("%.1f", 2.25f), "2.2");
    EXPECT_EQ(vantor::format("[%c]", 'x'), "[x]");
    EXPECT_EQ(vantor::format("res/%s/p%d_pic.png", "midnight", 2), "res/midnight/p2_pic.png");
    EXPECT_EQ(vantor::format("%d %s", 1, "a"), "1 a");
    EXPECT_EQ(vantor::format("%d-%d-%d", 1, 2, 3), "1-2-3");
    EXPECT_EQ(vantor::format("%s%s", "a", "b"), "ab");
    EXPECT_EQ(vantor::format("%d%s%s", 1, "a", "b"), "1ab");
    EXPECT_EQ(vantor::format("%s %d %d %s", "a", 1, 2, "b"), "a 1 2 b");
    EXPECT_EQ(vantor::format("%s!", name), "Hard!");
    // A null text prints as nothing, where passing null for %s to the C library would be
    // undefined.
    EXPECT_EQ(vantor::format("[%s]", nullText), "[]");
    EXPECT_EQ(vantor::format("%ld %zu", 9L, size_t{4}), "9 4");
    EXPECT_EQ(vantor::format("%d", Level::kThree), "3");
    // Each star takes its width from an argument of its own: 4 pads the 7 on the left, and 3 pads
    // "ab" on the right because of the minus sign.
    EXPECT_EQ(vantor::format("%*d|%-*s|", 4, 7, 3, "ab"), "   7|ab |");
    EXPECT_EQ(vantor::format("%2$s %1$d", 5, "x"), "x 5");
    EXPECT_EQ(vantor::format("100%%"), "100%");
    EXPECT_EQ(vantor::format("icon_cup_%d_on.png", 12), "icon_cup_12_on.png");
    // An empty log shows that no format above took the mismatch path.
    EXPECT_TRUE(logs.lines().empty());
}

// The result has no length limit, unlike that of to_string, which cuts at 127 characters.
TEST_F(FormatTest, LongTextsComeOutWhole) {
    std::string long_text(5000, 'x');
    EXPECT_EQ(vantor::format("<%s>", long_text.c_str()), "<" + long_text + ">");
    EXPECT_EQ(vantor::format("%s", ""), "");
}

// A format that does not fit its arguments never reaches the C library: it is shown as it is.
TEST_F(FormatTest, FormatsThatDoNotFitAreShownAsText) {
    // Each entry fails for a single int: a wrong kind or length, too many arguments read, one
    // argument read as two kinds, numbered and plain conversions mixed, or a conversion left
    // unfinished. "%n" would even write through the argument as if it were a pointer.
    const char* oneInt[] = {"%s", "%f", "%d %d", "%n", "%p", "%ld", "%lld", "%Lf", "%hhs", "%ls", "%lc",
                            "%1$d %1$s", "%2$d", "%1$d %d", "%*d", "%", "%y", "%5"};
    for (const char* fmt : oneInt) {
        SCOPED_TRACE(fmt);
        // Cleared each time so that the message found below belongs to this format and not to an
        // earlier one.
        logs.clear();
        EXPECT_EQ(vantor::format(fmt, 7), fmt);
        EXPECT_TRUE(logs.contains("does not fit"));
    }
    // "%.*s" needs an int for the precision before its text, so a text alone does not fit.
    const char* oneString[] = {"%d", "%c", "%s %s", "%.*s"};
    for (const char* fmt : oneString) {
        SCOPED_TRACE(fmt);
        EXPECT_EQ(vantor::format(fmt, "text"), fmt);
    }
    const char* oneDouble[] = {"%d", "%s", "%llf", "%qf", "%hf"};
    for (const char* fmt : oneDouble) {
        SCOPED_TRACE(fmt);
        EXPECT_EQ(vantor::format(fmt, 1.5), fmt);
    }
    // A long long does not match %d, which would read it as an int.
    EXPECT_EQ(vantor::format("%d", 1LL << 40), "%d");
    // Numbered conversions may not leave out an argument below the highest they read.
    EXPECT_EQ(vantor::format("%2$s", 1, "x"), "%2$s");
}

// The C library stops reading a format at a NUL byte, so a NUL can be no flag, length or
// conversion: "%hh" then NUL would leave it a dangling conversion.
TEST_F(FormatTest, ANulByteEndsNoConversion) {
    using vantor::format_detail::ArgKind;
    const ArgKind oneInt[] = {ArgKind::kInt};
    // The explicit lengths keep the NUL and what follows it inside the string; built from the
    // literal alone, each would end at the NUL. For the same reason formatFits is called directly
    // here.
    const std::string refused[] = {std::string("%hh\0", 4), std::string("%\0", 2), std::string("%-\0d", 4),
                                   std::string("%5\0d", 4), std::string("%l\0d", 4), std::string("a %\0", 4)};
    for (const std::string& fmt : refused) {
        SCOPED_TRACE(testing::PrintToString(fmt));
        EXPECT_FALSE(vantor::format_detail::formatFits(fmt, oneInt, 1));
    }
    // A NUL outside a conversion is only text the C library never reaches.
    EXPECT_TRUE(vantor::format_detail::formatFits(std::string("%d\0", 3), oneInt, 1));
}

// Arguments left over at the end are harmless, since the C library ignores them. A short is passed
// as an int anyway, so %hd accepts one.
TEST_F(FormatTest, FormatsThatFitWithSpareArgumentsAreFine) {
    EXPECT_EQ(vantor::format("no number", 3), "no number");
    EXPECT_EQ(vantor::format("%1$d", 3, "x"), "3");
    EXPECT_EQ(vantor::format("%lf %lld %hd %'d", 1.0, 5LL, 6, 7), "1.000000 5 6 7");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(FormatTest, MismatchedTranslationFallsBackToEnglish) {
    writeStrings("en", R"({"STARTED ON %s": "STARTED ON %s", "RESET_STATIST_CONFIRM_1": "Reset %s statistics?",
                          "LEVEL %d": "Level %d"})");
    // Each French text breaks in its own way: a number conversion for a text, two conversions for
    // one argument, and a second argument that is not there.
    writeStrings("fr", R"({"STARTED ON %s": "COMMENCÉ LE %d", "RESET_STATIST_CONFIRM_1": "Effacer %s %s ?",
                          "LEVEL %d": "Niveau %2$d"})");
    storeLang(2);
    vantor::loadStrings();
    // The English text is found again from the translated one, so callers pass the result of L_STR
    // straight to format.
    EXPECT_EQ(vantor::format(vantor::L_STR("STARTED ON %s"), "03/07/2021"), "STARTED ON 03/07/2021");
    EXPECT_EQ(vantor::format(vantor::L_STR("RESET_STATIST_CONFIRM_1"), "Easy"), "Reset Easy statistics?");
    EXPECT_EQ(vantor::format(vantor::L_STR("LEVEL %d"), 4), "Level 4");
    EXPECT_TRUE(logs.contains("using the English text"));
}

// A translation may change the words freely as long as its conversions still fit. Language 4
// selects the German table here.
TEST_F(FormatTest, FittingTranslationIsUsed) {
    writeStrings("en", R"({"%s Complete!": "%s Complete!"})");
    writeStrings("de", R"({"%s Complete!": "%s geschafft!"})");
    storeLang(4);
    vantor::loadStrings();
    EXPECT_EQ(vantor::format(vantor::L_STR("%s Complete!"), "Spring"), "Spring geschafft!");
}

TEST_F(FormatTest, BrokenEnglishTooIsShownAsText) {
    writeStrings("en", R"({"KEY": "Won %s"})");
    writeStrings("fr", R"({"KEY": "Gagné %s"})");
    storeLang(2);
    vantor::loadStrings();
    // Both texts want a string and get an int. The one shown is the French text, not the English
    // one.
    EXPECT_EQ(vantor::format(vantor::L_STR("KEY"), 3), "Gagné %s");
    EXPECT_TRUE(logs.contains("shown as it is"));
}

TEST_F(FormatTest, ToStringCutsAt127Characters) {
    std::string long_text(200, 'y');
    std::string cut = vantor::to_string("%s", long_text.c_str());
    EXPECT_EQ(cut, long_text.substr(0, 127));
    // Exactly 127 characters are still within the limit and come out whole.
    EXPECT_EQ(vantor::to_string("%s", std::string(127, 'z').c_str()), std::string(127, 'z'));
    // 0.456 * 100 is about 45.6 and is rounded, not cut off, to 46.
    EXPECT_EQ(vantor::to_string("%.0f", 0.456 * 100), "46");
    EXPECT_EQ(vantor::to_string("<font color='%s'>", "#fff"), "<font color='#fff'>");
}

// Elements come in the order of the iterators, so the set gives them sorted. Separators stand only
// between elements, which leaves an empty range empty and a single number bare.
TEST(JoinTest, DecimalTextsBetweenSeparators) {
    std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(vantor::join(numbers.begin(), numbers.end(), ","), "1,2,3");
    std::set<int> ordered{30, -1, 7};
    EXPECT_EQ(vantor::join(ordered.begin(), ordered.end(), ", "), "-1, 7, 30");
    std::vector<int> none;
    EXPECT_EQ(vantor::join(none.begin(), none.end(), ","), "");
    std::vector<int> one{42};
    EXPECT_EQ(vantor::join(one.begin(), one.end(), ","), "42");
}

// The search goes on behind the inserted text. Otherwise replacing "a" with "aa" would keep
// finding its own output and never end. Matches do not overlap, so "aaaa" holds two of "aa", and
// an empty search text leaves the input as it is.
TEST(ReplaceAllTest, ReplacesEveryOccurrenceOnce) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"aXa", "a", "aa", "aaXaa"},
        {"<G>x</G>", "<G>", "<font>", "<font>x</G>"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "", "z", "abc"},
        {"abc", "d", "z", "abc"},
        {"abab", "ab", "", ""},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        vantor::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
