// make_fuzz_seeds: writes the fuzz harnesses' seed corpora (fuzz/corpus/<harness>/) and the inputs
// that once broke a reader (fuzz/regressions/<harness>/). Record files come from the game's own
// writers run in a temporary directory, assets from the asset tree, texts from fixed samples, so
// a rerun gives the same files. Usage: make_fuzz_seeds [FUZZ_DIR] (default: fuzz/ beside the assets folder).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "achievements/AchvHelper.h"
#include "daily_events/EventStore.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetDir.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "model/CoinManager.h"
#include "model/GameState.h"
#include "model/MsgPack.h"
#include "model/PuzzleLoader.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "services/QVStats.h"
#include "services/UserBehaviorStore.h"

namespace fs = std::filesystem;

namespace {

// Output root, ending in a slash. main sets it before the first seed is written, and put builds
// every path from it.
std::string gOut;

// Creates the folder when needed and replaces a file of the same name. Files under other names
// stay, so a seed that is renamed leaves its old copy behind. The stream is a temporary, so the
// file is closed when the statement ends.
void put(const std::string& where, const std::string& name, const std::string& bytes) {
    fs::create_directories(gOut + where);
    std::ofstream(gOut + where + "/" + name, std::ios::binary) << bytes;
}

void seed(const std::string& harness, const std::string& name, const std::string& bytes) {
    put("corpus/" + harness, name, bytes);
}

void regression(const std::string& harness, const std::string& name, const std::string& bytes) {
    put("regressions/" + harness, name, bytes);
}

std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A file that cannot be opened gives an empty string, so a wrong path shows up as an empty seed
// and not as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The steps run in this order so that writes finish first, then work queued for the main thread
// runs, and objects left in the pool by either go last. Reading a record before this call could
// find it missing or half written.
void settle() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    engine::ReleasePool::shared().drain();
}

// The first n records of a level file of the asset tree, with a matching count.
std::string levelRecords(const std::string& file, uint32_t n) {
    std::string all = readFile(engine::findAssetDir() + "/levels/" + file);
    std::string out;
    // The file's own count is replaced by n, lowest byte first. For n = 2 the result is 02 00 00
    // 00 and 324 bytes of records, 328 in all.
    for (int k = 0; k < 4; ++k) out.push_back(char(n >> (8 * k) & 0xFF));
    out += all.substr(4, size_t(n) * 162);
    return out;
}

// All openings come before all closings: [ and ] at depth 3 give [[[]]], and depth 0 gives an
// empty string.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

void recordFiles(const std::string& tmp) {
    // The fixed time makes the timestamps in the records the same on every run, so the clock must
    // exist before a store is used. The launch time below is the same moment divided by 1000.
    engine::TestClock clock(1767268800000);
    Settings::set(Settings::kFirstLaunchTime, 1767268800);
    // A game in progress with a few moves, saved by the store as "drafts" and "stats".
    PuzzleStore* store = PuzzleStore::shared();
    // The reload makes the store start from the empty temporary directory, so main must have set
    // the writable path by now.
    store->reloadForTesting();
    GameState* game = store->newGame(kEasy);
    IVec2 cell = game->getFirstEmptyCell();
    game->fillNote(cell, 3);
    // The cell first gets a note and then its right answer, taken from the puzzle. It is then no
    // longer empty, so the 9 goes into another cell, whether or not it is right there.
    game->fill(cell, game->puzzle->answers[size_t(cellIndex(cell))]);
    game->fill(game->getFirstEmptyCell(), 9);
    game->elapsed = 42.5f;
    store->saveGame(game);
    store->saveStats();
    // Both files are read back from disk below, so the saves must have finished.
    settle();
    seed("drafts", "game_in_progress", readFile(tmp + "drafts"));
    seed("stats", "one_game", readFile(tmp + "stats"));
    // This harness gets one game encoded by itself, without the store's file around it.
    seed("game_record", "game_in_progress", bytesOf(msgpack::encode(nlohmann::json(*game))));
    // The achievements' states.
    AchvHelper::shared()->reloadForTesting();
    AchvHelper::shared()->saveStates();
    settle();
    seed("achv", "states", readFile(tmp + "achv"));
    // An event announced and started.
    EventStore* events = EventStore::shared();
    events->reloadForTesting();
    // Without a current event nothing is announced or started, and the seed is whatever the store
    // has written by then.
    if (SudokuEvent* e = events->getCurrentEvent()) {
        events->announceEvent(e);
        // The hour in between gives the announcement and the start different times. The clock
        // stays an hour ahead for the records that follow.
        clock.advanceSeconds(3600);
        events->startEvent(e);
    }
    settle();
    seed("events", "one_running", readFile(tmp + "events"));
    // A recorded session.
    UserBehaviorStore* recorder = UserBehaviorStore::shared();
    // The game is read here after several drains, so the store must still be holding it.
    recorder->beginSudoku(*game);
    recorder->onAction(UserBehavior::kSelectCell, {{"pos", {1, 2}}});
    recorder->onAction(UserBehavior::kNumber, {{"number", 4}});
    recorder->saveBehavior();
    settle();
    seed("user_behavior", "session", readFile(tmp + UserBehaviorStore::kFileName));
    // The hint credits, enciphered as the game keeps them; and in the clear behind an even byte,
    // which the harness enciphers itself.
    CoinManager::shared()->reloadForTesting();
    settle();
    seed("credits", "enciphered", readFile(tmp + "ss"));
    // The leading byte is built by count because a literal holding just a null would give an empty
    // string.
    seed("credits", "plain", std::string(1, '\0') + bytesOf(msgpack::encode({{"hintTime", 3}, {"coin", 25}})));
    // The statistics reporter's waiting batch, then the batch being sent.
    vantor::QVStatsImpl reporter;
    reporter.addEvent({{"eventType", "start_game"}, {"createdAt", 1767268800}, {"params", {{"d", 1}}}});
    settle();
    const std::string batch = readFile(tmp + vantor::QVStatsImpl::kCacheFile);
    // The line of four dashes separates the two parts of one input. The same batch stands for
    // both, and later seeds with several parts use the same separator.
    seed("reporter_cache", "waiting_and_sending", batch + "\n----\n" + batch);
    // The settings as the game writes them.
    Settings::setPuzzleSequen(kEasy, 4);
    Settings::set("music", true);
    engine::KeyValueStore::shared().setStringForKey("lang", "en");
    engine::KeyValueStore::shared().setFloatForKey("volume", 0.5f);
    // No settle follows, so it is the flush that puts the settings on disk before they are read.
    engine::KeyValueStore::shared().flush();
    seed("settings", "written", readFile(tmp + engine::KeyValueStore::kFileName));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string arg = argc > 1 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        std::printf("usage: make_fuzz_seeds [FUZZ_DIR]\n"
                    "  rewrites FUZZ_DIR/corpus/<harness>/ and FUZZ_DIR/regressions/<harness>/\n"
                    "  (default: fuzz/ beside the assets folder)\n");
        return 0;
    }
    if (argc > 2 || (!arg.empty() && arg[0] == '-')) {
        std::fprintf(stderr, "usage: make_fuzz_seeds [FUZZ_DIR] (see --help)\n");
        return 2;
    }
    // The closing slash is needed because put appends its folder names directly.
    gOut = (argc > 1 ? arg : engine::findAssetDir() + "/../fuzz") + "/";
    // An empty sink keeps the stores' log lines out of the tool's output.
    engine::setLogSink([](const std::string&) {});
    // mkdtemp needs the six X at the end and overwrites them in place, so the pattern is a
    // modifiable string.
    std::string pattern = (fs::temp_directory_path() / "sudoku-seeds-XXXXXX").string();
    const std::string tmp = std::string(::mkdtemp(pattern.data())) + "/";
    // The paths must be set before recordFiles touches a store. Otherwise the records would be
    // read from and written to the game's usual folder.
    engine::FileUtils::shared().setWritablePath(tmp);
    engine::FileUtils::shared().setSearchPaths({engine::findAssetDir() + "/"});
    recordFiles(tmp);

    // Level files: a few records of our own files.
    seed("level_file", "easy_2", levelRecords("easy.dat", 2));
    seed("level_file", "expert_1", levelRecords("expert.dat", 1));
    std::string oneRecord = levelRecords("hard.dat", 1);
    // The input is 405 bytes: the record without its count (162), its 81 givens once more, and 162
    // zero bytes.
    seed("find_hint", "hard_record", oneRecord.substr(4) + oneRecord.substr(4, 81) + std::string(162, '\0'));
    // The account cache: id, then name, avatar and token, each with a one-byte length.
    seed("account", "signed_in", std::string("\x07\x00\x00\x00\x04Anna\x00\x0btoken-12345", 22));
    // Asset files as they ship.
    const std::string assets = engine::findAssetDir() + "/";
    seed("plist", "common", readFile(assets + "res/common.plist"));
    // The same property list feeds two harnesses, the general reader and the sprite sheet reader
    // built on that format.
    seed("sprite_sheet", "common", readFile(assets + "res/common.plist"));
    seed("strings", "en", readFile(assets + "i18n/en.json"));
    for (const char* t : {"fade_in", "game_enter", "splash_to_home"})
        seed("transition", t, readFile(assets + "trans/" + t + ".xml"));
    // Texts in the forms the readers take.
    seed("particles", "burst",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
         "<key>maxParticles</key><real>20</real><key>duration</key><real>2.8</real>"
         "<key>particleLifespan</key><real>1</real><key>emitterType</key><real>1</real>"
         "<key>maxRadius</key><real>50</real><key>rotatePerSecond</key><real>90</real>"
         "<key>startParticleSize</key><real>6</real><key>startColorAlpha</key><real>1</real>"
         "<key>gravityy</key><string>-50</string></dict></plist>");
    seed("bitmap_font", "digits",
         "info face=\"d\" size=20\ncommon lineHeight=24 base=20 scaleW=32 scaleH=32 pages=1\n"
         "page id=0 file=\"page.png\"\n"
         "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n");
    // The names tie the parts together: the slot face sits on the bone head and shows smile, which
    // the skin defines and the atlas text after the dashes places at the same 40 by 20 size.
    // Renaming one of them in a single place would break the link.
    seed("skeleton", "mascot",
         R"({"bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100}],
"slots": [{"name": "face", "bone": "head", "attachment": "smile"}],
"skins": [{"name": "default", "attachments": {"face": {"smile": {"width": 40, "height": 20}}}}],
"animations": {"jump": {"bones": {"head": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 50}]}}},
 "blink": {"slots": {"face": {"attachment": [{"time": 0, "name": "smile"}]}}}}})"
         "\n----\nmascot.png\nsize: 64,64\nformat: RGBA8888\nsmile\n  rotate: false\n  xy: 2, 2\n  size: 40, 20\n");
    // The label holds a placeholder, and the text after the dashes is a second part of the input.
    seed("layout", "row_and_labels",
         "<Container size=\"100%,100%\"><Row marginBetween=\"10\"><Rect size=\"40,40\" color=\"#ff0000\"/>"
         "<Label text=\"${p}\" fontSize=\"24\"/></Row><Column><Container size=\"30,30\" align=\"left\"/>"
         "</Column><Action><FadeIn duration=\"0.2\"/></Action></Container>\n----\nhello");
    seed("actions", "sequence",
         "<Action opacity=\"100\"><Sequence><FadeTo duration=\"0.1\" opacity=\"200\"/><MoveBy duration=\"0.1\" "
         "offset=\"5,0\"/><Animate src=\"spin_%d.png\" start=\"1\" end=\"3\"/><CallFunc func=\"finish\"/>"
         "</Sequence></Action>");
    seed("rich_text", "fonts", "<font face=\"\" size=\"24\" color=\"#ff0000\">red</font><br/>plain &amp; more");
    // The value of b names a in turn. A reader that expands values again turns the text into "one
    // and one".
    seed("param_replace", "two", "${a} and ${b}\n----\na=one\nb=${a}");
    seed("format", "mistakes", "Mistakes: %1d/%1d");
    seed("format", "mixed", "%d %s %.1f");
    seed("http_replies", "registered", R"({"id": 7, "name": "Anna", "avatar": "", "token": "t-1"})");
    seed("http_replies", "campaign",
         R"({"guid": "g-1", "campaign": {"id": 3, "title": "T", "actions": [{"name": "OK", "link": "x"}]}})");
    seed("http_replies", "switch", R"({"enable": false})");

    // The inputs of each fault once found, kept so they stay mended.
    std::string deepPack(150000, char(0x91));
    deepPack.push_back(char(0xC0));
    // These harnesses take MessagePack as it stands. The credits harness expects a leading byte,
    // so it gets its own copy below.
    for (const char* h : {"drafts", "stats", "achv", "events", "user_behavior", "game_record"})
        regression(h, "nested_150000_deep", deepPack);
    regression("credits", "nested_150000_deep", std::string(1, '\0') + deepPack);
    regression("settings", "nested_100000_deep", "{\"a\": " + nested("[", "]", 100000) + "}");
    // The length 5 keeps the nulls inside the literal. With the 161 zeros this is one whole record
    // of 162 bytes after its count: the first given is 5 while its answer is 0.
    regression("level_file", "answers_disagree", std::string("\x01\x00\x00\x00\x05", 5) + std::string(161, '\0'));
    std::string big = levelRecords("easy.dat", 1);
    // Offset 14 is the eleventh given, since the first four bytes are the count. The rest of the
    // record stays as shipped.
    big[4 + 10] = char(200);
    regression("level_file", "value_outside_0_to_9", big);
    // 1e300 is a valid double but fits no integer type, and converting it to one unchecked is
    // undefined in C++. Several inputs below use it for the same reason in other formats.
    regression("credits", "count_1e300", std::string(1, '\0') + bytesOf(msgpack::encode({{"hintTime", 1e300}})));
    regression("http_replies", "campaign_id_1e300", R"({"campaign": {"id": 1e300}})");
    regression("sprite_sheet", "format_1e300",
               "<plist><dict><key>metadata</key><dict><key>format</key><real>1e300</real></dict>"
               "<key>frames</key><dict><key>a.png</key><dict><key>x</key><real>1e300</real></dict></dict></dict></plist>");
    regression("particles", "counts_1e300",
               "<plist><dict><key>maxParticles</key><real>1e300</real><key>emitterType</key><string>-1e300</string>"
               "<key>blendFuncDestination</key><real>1e300</real><key>particleLifespan</key><real>1</real></dict></plist>");
    // 1e30 still fits a float but no integer type, and 99999999999 is past the range of a 32-bit
    // int.
    regression("actions", "opacity_1e30", "<Action opacity=\"1e30\"><FadeTo duration=\"0\" opacity=\"99999999999\"/></Action>");
    // With the end at the largest int, a counter that runs while it is not above the end cannot
    // stop before it overflows. The next input ends at 100 million, which is finite but asks for a
    // huge number of frames.
    regression("actions", "animate_end_int_max", "<Animate src=\"f%d.png\" start=\"1\" end=\"2147483647\"/>");
    regression("actions", "animate_end_1e8", "<Animate src=\"f%d.png\" start=\"1\" end=\"100000000\"/>");
    regression("layout", "row_rect_1e30", "<Row><Rect size=\"1e30\"/></Row>");
    // Each container holds the next one, so a reader that recurses into children goes 12000 levels
    // deep.
    regression("layout", "nested_12000_deep", nested("<Container>", "</Container>", 12000));
    regression("rich_text", "size_1e300", "<font size=\"1e300\">big</font>");
    // The start is the smallest 64-bit value, so taking even 1 from it overflows. json::array is
    // spelled out so that the braces become arrays, each event being a pair of its id and its
    // fields.
    regression("events", "times_near_int64_min",
               bytesOf(msgpack::encode({{"events", nlohmann::json::array({nlohmann::json::array(
                                                      {1, {{"announce", INT64_MIN + 5}, {"start", INT64_MIN}}})})}})));
    regression("skeleton", "key_time_1e300",
               R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1e300, "angle": 1e300}]}}}}})"
               "\n----\npage.png\nr\n  xy: 1e300, 2\n");
    // The ids, positions and sizes of 99999999999, with either sign, lie outside the range of a
    // 32-bit int, whose upper end is 2147483647.
    regression("bitmap_font", "coordinates_past_int",
               "common lineHeight=99999999999 base=-99999999999\npage id=0 file=\"page.png\"\n"
               "char id=99999999999 x=99999999999 y=-99999999999 width=99999999999 height=5 xadvance=99999999999\n");
    regression("account", "empty", "");
    // The explicit length keeps the null as part of the format; without it the string would end
    // before it. Here and in the next input the format stops in the middle of a conversion.
    regression("format", "hh_then_nul", std::string("%hh\0", 4));
    regression("format", "percent_nul", std::string("ab%\0", 4));
    // The finish callback stands after the fade in the sequence, so it is not due until 1917
    // seconds have passed.
    regression("transition", "fade_1917s",
               "<Transition><SceneIn><Action nodeId=\"ghost\"><Sequence><FadeIn duration=\"1917\"/>"
               "<CallFunc func=\"finish\"/></Sequence></Action></SceneIn></Transition>");
    // Each pass turns one placeholder into two, so the text doubles: after 10 passes it would hold
    // 1024 of them, and no pass removes the last.
    regression("param_replace", "endless_chain", "${a}\n----\na=${a}${a}");

    // Work still pending must end before the directory goes, or a late write could meet a missing
    // folder. With the error code passed in, a failed removal throws nothing and does not change
    // the exit status.
    settle();
    std::error_code ec;
    fs::remove_all(tmp, ec);
    std::printf("fuzz seeds and regression inputs written under %s\n", gOut.c_str());
    return 0;
}
