// The string tables: every key the game names has an English text, every table is a flat object
// of texts, and each translation takes the same printf arguments (and colour tags) as the English.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetIndex.h"

namespace {

using assets_tests::AssetIndex;

// Keys the game looks up: difficulties, months, screens, hints, achievements and events.
const char* const kKeys[] = {
    "Easy", "Medium", "Hard", "Expert", "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December", "Jan", "Feb", "Mar", "Apr", "Jun", "Jul", "Aug", "Sep", "Oct",
    "Nov", "Dec", "Event", "Next", "Apply", "Calendar", "Home", "New Game", "HINT_GROUP_COLUMN", "HINT_GROUP_ROW",
    "HINT_GROUP_BOX", "TUTORIAL_STEP_0", "TUTORIAL_STEP_1", "TUTORIAL_STEP_2", "TUTORIAL_STEP_3", "TUTORIAL_STEP_4",
    "TUTORIAL_STEP_5", "TUTORIAL_STEP_6", "TUTORIAL_STEP_7", "START", "GAME_DONE_TITLE", "GAME_DONE_SUBTITLE",
    "GAME_DONE_TITLE_NOMIS", "GAME_DONE_SUBTITLE_NOMIS", "Failed to play AD, please try later", "More", "Continue",
    "Play", "Games Started", "Games Won", "Win Rate", "Win with No Mistakes", "Best Time", "Average Time",
    "Current Win Streak", "Best Win Streak", "Time", "Reset Statistics", "Daily Challenge",
    "RESET_STATIST_CONFIRM_1", "RESET_STATIST_CONFIRM_2", "HOW_TO_PLAY_TIPS1", "HOW_TO_PLAY_TIPS2",
    "HOW_TO_PLAY_TIPS3", "HOW_TO_PLAY_BLOCK", "HOW_TO_PLAY_ROW", "HOW_TO_PLAY_COL", "Starts in", "Ends in",
    "Time out", "STARTED ON %s", "How Does It Work?",
    "Complete the required number of levels in the allotted time and get a special photo!",
    "You don't have any completed event yet.", "%s Complete!", "LAST_FREE_CELL", "LAST_FREE_CELL_STEP1",
    "LAST_FREE_CELL_STEP2", "LAST_REMAINING_CELL", "LAST_REMAINING_CELL_STEP1", "LAST_REMAINING_CELL_STEP2",
    "LAST_REMAINING_CELL_STEP3", "LAST_POSSIBLE_NUMBER", "LAST_POSSIBLE_NUMBER_STEP1", "LAST_POSSIBLE_NUMBER_STEP2",
    "LAST_POSSIBLE_NUMBER_STEP3", "FILL_NOTES", "FILL_NOTES_STEP1", "FILL_NOTES_STEP2", "OBVIOUS_SINGLE",
    "OBVIOUS_SINGLE_STEP1", "OBVIOUS_SINGLE_STEP2", "HIDDEN_SINGLE", "HIDDEN_SINGLE_STEP1", "HIDDEN_SINGLE_STEP2",
    "HIDDEN_SINGLE_STEP3", "HIDDEN_PAIRS", "HIDDEN_TRIPLES", "HIDDEN_QUADS", "HIDDEN_PAIRS_STEP1",
    "HIDDEN_PAIRS_STEP2", "HIDDEN_PAIRS_STEP3", "POINTING_PAIRS", "POINTING_PAIRS_STEP1", "POINTING_PAIRS_STEP2",
    "POINTING_PAIRS_STEP3", "BOWMANS_BINGO", "BOWMANS_BINGO_STEP1", "BOWMANS_BINGO_STEP2", "BOWMANS_BINGO_STEP3",
    "BOWMANS_BINGO_STEP4", "BOWMANS_BINGO_STEP5", "First number solved", "First row solved", "First column solved",
    "First box solved", "First easy Sudoku solved", "First medium Sudoku solved", "First hard Sudoku solved",
    "First expert Sudoku solved", "First daily challenge solved", "%d easy Sudoku solved", "%d medium Sudoku solved",
    "%d hard Sudoku solved", "%d expert Sudoku solved", "1 hint used", "%d hints used", "1 revival used",
    "%d revivals used", "Solve %s Sudoku in %d mins", "No mistake to solve %d %s Sudoku",
    "Solve %d %s Sudoku with last blood", "Play daily challenge for %d days", "Play Sudoku for %d days", "Breakfast",
    "Happy Brunch", "Lazy Afternoon", "Bonjour, Paris", "It's New York!",
    "\"A good sudoku solver must be a good cook.\" - Mr. Quillo.",
    "\"What’s your favorite brunch? Let me tell you mine.\" - Mr. Quillo.",
    "\"I’m always dreaming of being a sudoku Master\" - Mr. Quillo.",
    "\"Bonjour, Paris. Cant’ believe I’m in Paris!\" - Mr. Quillo.", "\"I heart NY! Yes I do!\" - Mr. Quillo.",
    "Hurry up! Complete all levels in the allotted time and get a special photo!",
    "Bonjour! Complete all levels in the allotted time and get a special photo!",
    "Yes we’re in New York! Complete all levels in the allotted time and get a special photo!",
    "See you again! Let’s keep playing Sudoku!", "See you again! Let’s keep playing Suodoku!",
    "Bye Paris! I’ll be back!", "Bye New York! I’ll be back!",
};

// The printf conversions of a text in order ("%%" is no argument).
std::vector<std::string> conversions(const std::string& s) {
    // The "%%" alternative comes first so that an escaped percent is taken whole: in "50%%d" it
    // swallows both signs and the d stays plain text, where the second sign would otherwise pair
    // with it as "%d". A space counts as a flag, so an unescaped "50% done" yields "% d". Forms
    // such as "%ld" or "%1$s" do not match.
    static const std::regex conversion(R"(%%|%[-+ #0]*\d*(?:\.\d+)?[sdifuxc])");
    std::vector<std::string> out;
    // Matches come from left to right and never overlap, which gives the argument order that the
    // comparisons below rely on.
    for (std::sregex_iterator it(s.begin(), s.end(), conversion), end; it != end; ++it)
        if (it->str() != "%%") out.push_back(it->str());
    return out;
}

// The colour tags of a text, counted but not ordered. A translation may move a coloured word, so
// "<Y>a</Y> <B>b</B>" gives the same multiset as "<B>b</B> <Y>a</Y>", while a dropped or doubled
// tag makes the two differ.
std::multiset<std::string> tags(const std::string& s) {
    static const std::regex tag(R"(</?[YGB]>)");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(s.begin(), s.end(), tag), end; it != end; ++it) out.insert(it->str());
    return out;
}

// The loops over a.tables further down pass silently over a language that was not loaded; this
// fixed list of codes is what makes a missing table fail.
TEST(StringTablesTest, EveryLanguageHasItsTable) {
    const AssetIndex& a = AssetIndex::shared();
    for (const char* code : {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "jp", "pt", "zh_TW"}) {
        auto it = a.tables.find(code);
        // An ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(it, a.tables.end()) << code;
        EXPECT_TRUE(it->second.is_object()) << code;
    }
}

// Checks kKeys against each loaded table, the English one included. A missing key ends the whole
// test, so the first one hides those after it; an empty or non-text value is reported and the loop
// goes on.
TEST(StringTablesTest, EveryKeyTheGameNamesHasAnEnglishTextAndATranslation) {
    const AssetIndex& a = AssetIndex::shared();
    for (const auto& [code, table] : a.tables) {
        for (const char* key : kKeys) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << code << ": " << key;
            // is_string has to stay on the left of the &&: get<std::string>() throws on another
            // type, and the test would then end without naming the key.
            EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << code << ": " << key;
        }
    }
}

// Walks the keys of each translation and looks them up in English, so a key that a translation
// lacks goes unnoticed here; for the keys in kKeys the test above catches that. The English table
// is also compared with itself, which changes nothing.
TEST(StringTablesTest, TranslationsTakeTheEnglishArgumentsAndTags) {
    const AssetIndex& a = AssetIndex::shared();
    const nlohmann::json& en = a.tables.at("en");
    for (const auto& [code, table] : a.tables) {
        for (auto& [key, text] : table.items()) {
            ASSERT_TRUE(text.is_string()) << code << ": " << key;
            // A key only one language has would never be shown in English.
            ASSERT_TRUE(en.contains(key)) << code << ": " << key << " is not in en.json";
            // en is const, and the const operator[] of nlohmann::json must not be given an absent
            // key, so the contains check has to come before this line.
            const std::string t = text.get<std::string>(), e = en[key].get<std::string>();
            // The vectors are compared in order because printf takes its arguments by position:
            // {"%d", "%s"} against {"%s", "%d"} fails although the same conversions occur. Widths
            // and flags count too, so "%2d" does not equal "%d".
            EXPECT_EQ(conversions(t), conversions(e)) << code << ": " << key << " = " << t;
            EXPECT_EQ(tags(t), tags(e)) << code << ": " << key << " = " << t;
        }
    }
}

// Ties the English texts to a fixed list of arguments. Together with the comparison against
// English above, this holds the other languages to the same list.
TEST(StringTablesTest, PlaceholdersMatchTheArgumentsTheCodeGives) {
    const AssetIndex& a = AssetIndex::shared();
    const nlohmann::json& en = a.tables.at("en");
    using V = std::vector<std::string>;
    // The conversions expected of each key, in the order the arguments are passed. An empty list
    // means that the text must take no argument at all, so a stray "%d" in it fails.
    const std::pair<const char*, V> cases[] = {
        {"RESET_STATIST_CONFIRM_1", {"%s"}},       {"LAST_FREE_CELL_STEP1", {"%s"}},
        {"LAST_FREE_CELL_STEP2", {"%d"}},          {"LAST_REMAINING_CELL_STEP2", {"%s", "%d"}},
        {"LAST_REMAINING_CELL_STEP3", {"%d"}},     {"LAST_POSSIBLE_NUMBER_STEP2", {"%s"}},
        {"LAST_POSSIBLE_NUMBER_STEP3", {"%d", "%d"}}, {"OBVIOUS_SINGLE_STEP2", {"%d"}},
        {"HIDDEN_SINGLE_STEP1", {"%s"}},           {"HIDDEN_SINGLE_STEP2", {"%d"}},
        {"HIDDEN_SINGLE_STEP3", {"%d"}},           {"HIDDEN_PAIRS_STEP1", {"%s"}},
        {"HIDDEN_PAIRS_STEP2", {"%s"}},            {"HIDDEN_PAIRS_STEP3", {"%s", "%s"}},
        {"POINTING_PAIRS_STEP1", {"%s"}},          {"POINTING_PAIRS_STEP2", {"%d", "%s", "%s"}},
        {"POINTING_PAIRS_STEP3", {"%s", "%d", "%d", "%s"}}, {"BOWMANS_BINGO_STEP1", {"%d"}},
        {"BOWMANS_BINGO_STEP2", {"%d"}},           {"BOWMANS_BINGO_STEP3", {}},
        {"BOWMANS_BINGO_STEP4", {}},               {"BOWMANS_BINGO_STEP5", {"%d"}},
        {"FILL_NOTES_STEP1", {}},                  {"TUTORIAL_STEP_0", {}},
        {"Solve %s Sudoku in %d mins", {"%s", "%d"}}, {"No mistake to solve %d %s Sudoku", {"%d", "%s"}},
        {"Solve %d %s Sudoku with last blood", {"%d", "%s"}}, {"STARTED ON %s", {"%s"}},
        {"%s Complete!", {"%s"}},
    };
    // The lookup needs the key to exist, en being const. The keys listed here are all in kKeys as
    // well, whose test reports an absent one by name; keep it so when adding a case.
    for (const auto& [key, args] : cases) EXPECT_EQ(conversions(en[key].get<std::string>()), args) << key;
}

}  // namespace
