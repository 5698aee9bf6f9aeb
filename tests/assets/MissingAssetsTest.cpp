// Nothing a layout, an action or transition file, a theme or the code names may be missing:
// frames (in the sheets each theme loads), files, string keys and mascot animations. The test
// scans whatever layouts and sources exist, so new screens are covered without editing it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "framework/LayoutReader.h"
#include "tests/assets/AssetIndex.h"
#include "tests/support/TestEnv.h"

namespace {

using assets_tests::AssetIndex;
using assets_tests::filesIn;
using assets_tests::readText;
using nlohmann::json;

// Names are gathered from three places and looked up in AssetIndex::shared(): layout and action
// trees, the theme files, and the literals of the source code. Trees go through checkElement,
// which walks an element and its children once per theme, because a frame may be in one theme's
// sheets and not in the other's. Source text first loses its comments, then regular expressions
// pick out keys, animations and file names. The layout and source tests collect their problems in
// a vector and assert once at the end, so one run lists them all; the theme test asserts as it
// goes.
class MissingAssetsTest : public testing_support::EngineTest {};

// An absent key and a value that is not a string both read as "", so callers treat an empty result
// as an attribute that was not given.
std::string str(const json& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : "";
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A text that is a string key: anything with a letter (numbers and signs are shown as they are).
bool isKey(const std::string& text) {
    // unsigned char keeps std::isalpha within its allowed range, and bytes from 0x80 up count as
    // letters because they belong to non-ASCII UTF-8 characters. So "12:30" is no key, while "x2"
    // is one.
    for (unsigned char ch : text)
        if (std::isalpha(ch) || ch >= 0x80) return true;
    return false;
}

// Collects the problems of one layout element and its children, for one theme.
void checkElement(const json& e, const std::string& theme, const std::string& where, std::vector<std::string>& problems) {
    const AssetIndex& a = AssetIndex::shared();
    if (!e.is_object()) return;
    const std::string kind = str(e, "type");
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(where + " (" + theme + "): " + kind + " names " + what);
    };
    // A picture may be a sheet frame or a loose file; frame, below, accepts only the sheets, so a
    // nine-slice given as a loose file is reported.
    auto picture = [&](const std::string& name) { return a.hasFrame(theme, name) || a.hasFile(name); };
    auto frame = [&](const std::string& name) { return a.hasFrame(theme, name); };
    const std::string src = str(e, "src");
    if (kind == "Sprite" && !src.empty()) need(picture(src), "picture " + src);
    if (kind == "Scale9") need(frame(src), "nine-slice frame " + src);
    if (kind == "Clip" && !str(e, "stencil").empty()) need(picture(str(e, "stencil")), "stencil " + str(e, "stencil"));
    if (kind == "CircularProgress" && !str(e, "trackImg").empty()) need(picture(str(e, "trackImg")), "track " + str(e, "trackImg"));
    if (kind == "Particle") need(a.hasFile(src), "particle file " + src);
    if (kind == "CheckBox") {
        for (const char* k : {"bg", "cross"})
            if (!str(e, k).empty()) need(picture(str(e, k)), std::string(k) + " " + str(e, k));
    }
    if (kind == "Button" || kind == "Padding") {
        const std::string bg = str(e, "bg");
        if (!bg.empty()) {
            // A Button background without .png is a base name for three states: "common/btn" needs
            // common/btn_nor.png, common/btn_click.png and common/btn_disable.png. Padding has no
            // states, so its name is taken whole.
            if (endsWith(bg, ".png") || kind == "Padding")
                need(frame(bg), "background frame " + bg);
            else
                for (const char* s : {"_nor.png", "_click.png", "_disable.png"}) need(frame(bg + s), "background frame " + bg + s);
        }
        const std::string icon = str(e, "icon");
        if (!icon.empty()) {
            if (endsWith(icon, ".png"))
                need(picture(icon), "icon " + icon);
            else
                for (const char* s : {"_nor.png", "_click.png"}) need(picture(icon + s), "icon " + icon + s);
        }
    }
    if (kind == "Spine") {
        need(a.hasFile(src + ".json") && a.hasFile(src + ".atlas"), "skeleton " + src);
        if (e.contains("children") && e["children"].is_array())
            for (const json& c : e["children"]) {
                // These names are checked here, where they are known to belong to a skeleton; the
                // general walk at the end meets the same children again but has no branch for
                // Animation or Random.
                if (str(c, "type") == "Animation") need(a.animations.count(str(c, "name")) > 0, "animation " + str(c, "name"));
                if (str(c, "type") == "Random" && c.contains("children") && c["children"].is_array())
                    for (const json& item : c["children"])
                        need(a.animations.count(str(item, "name")) > 0, "animation " + str(item, "name"));
            }
    }
    if (kind == "Label" || kind == "Button" || kind == "BMFont") {
        const std::string text = str(e, "text");
        if (isKey(text)) need(a.hasKey(text), "string key \"" + text + "\"");
        // A BMFont names a file in the assets folder, while Label and Button fonts go through the
        // engine's resolver: "bold" is tried as fonts/bold.ttf, a name ending in .ttf as it
        // stands.
        const std::string font = str(e, "font");
        if (!font.empty()) {
            if (kind == "BMFont")
                need(a.hasFile(font), "bitmap font " + font);
            else
                need(!engine::Font::resolvePath(endsWith(font, ".ttf") ? font : "fonts/" + font + ".ttf").empty(), "font " + font);
        }
    }
    if (kind == "Animate") {
        // Frame animations play format(src, i) for i = start … end.
        const int start = e.contains("start") ? std::atoi(str(e, "start").c_str()) : 0;
        // Without end, one frame is checked; start 1 and end 4 check four, and an end below start
        // checks none. The loop stops after 100 frames, so a mistyped end can't flood the report.
        const int end = e.contains("end") ? std::atoi(str(e, "end").c_str()) : start;
        for (int i = start; i <= end && i - start < 100; ++i) {
            char buf[256];
            std::snprintf(buf, sizeof buf, src.c_str(), i);
            need(picture(buf), std::string("animation frame ") + buf);
        }
    }
    if (e.contains("children") && e["children"].is_array())
        for (const json& c : e["children"]) checkElement(c, theme, where, problems);
}

std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

TEST_F(MissingAssetsTest, LayoutsAndActionFilesNameOnlyAssetsThatExist) {
    const AssetIndex& a = AssetIndex::shared();
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files = filesIn(a.root / "layout", ".xml");
    for (const char* dir : {"anim", "trans"})
        for (const auto& f : filesIn(a.root / dir, ".xml")) files.push_back(f);
    for (const auto& file : files) {
        const std::string where = std::filesystem::relative(file, a.root).string();
        // Theme references of layouts: ${key} inside a value and a whole value $key. Action files
        // take parameters from the code (e.g. destPos), and a few layouts a key the code adds to a
        // copy of the theme before building them.
        static const std::map<std::string, std::set<std::string>> kAddedByCode = {{"layout/hint_dialog.xml", {"size"}}};
        const bool layout = where.rfind("layout/", 0) == 0;
        const std::string text = layout ? readText(file) : "";
        // Group 1 takes a ${key} anywhere, group 2 an attribute that is nothing but $key:
        // "${size}" gives size through the first, ="$bgColor" gives bgColor through the second. A
        // match fills just one group, hence the choice on matched below.
        static const std::regex ref(R"(\$\{([A-Za-z0-9_]+)\}|="\$([A-Za-z0-9_]+)\")");
        for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
            const std::string key = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            auto added = kAddedByCode.find(where);
            if (added != kAddedByCode.end() && added->second.count(key)) continue;
            for (const auto& [theme, t] : a.themes)
                if (!t.contains(key)) problems.push_back(where + ": theme " + theme + " has no key " + key);
        }
        for (const auto& [theme, t] : a.themes) {
            // The tree is built anew for each theme, since theme values may decide which pictures
            // it names. A file that can't be read is reported once: the break leaves out the
            // remaining themes.
            json root = vantor::xmlToJson(file.string(), t);
            if (!root.is_object()) {
                problems.push_back(where + ": cannot be read");
                break;
            }
            checkElement(root, theme, where, problems);
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(MissingAssetsTest, ThemesNameOnlyAssetsThatExist) {
    const AssetIndex& a = AssetIndex::shared();
    ASSERT_EQ(a.themes.size(), 2u);
    for (const auto& [theme, t] : a.themes) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(t.is_object());
        // These checks must be fatal: operator[] on a const json needs an existing key, and the
        // first sheet is read by index below.
        ASSERT_TRUE(t.contains("plistFiles") && t["plistFiles"].is_array() && !t["plistFiles"].empty());
        for (const auto& p : t["plistFiles"]) {
            const std::string plist = p.get<std::string>();
            EXPECT_TRUE(a.hasFile(plist)) << plist;
            // Drops the six characters of ".plist": "res/a.plist" must have res/a.png beside it.
            EXPECT_TRUE(a.hasFile(plist.substr(0, plist.size() - 6) + ".png")) << plist;
        }
        // The diamond batch draws from the first sheet's texture.
        EXPECT_TRUE(AssetIndex::framesOf(a.root / t["plistFiles"][0].get<std::string>()).count("shop/pic_diamond_1.png"));
        for (const char* key : {"spineHomeStill", "spineHomeBlink", "spineHomeFeelGood", "spineHomeHappy", "spineHomeLoading",
                                "spineHomeLookAround", "spineHomeSleepy", "spineGuideIntro", "spineGuideLookUp",
                                "spineGuideFeelGood", "spineDoneHappy"})
            EXPECT_TRUE(a.animations.count(str(t, key))) << key << " = " << str(t, key);
        for (int i = 1; i <= 3; ++i) {
            const std::string pic = "res/" + str(t, "skinName") + "/p" + std::to_string(i) + "_pic.png";
            EXPECT_TRUE(a.hasFile(pic)) << pic;
        }
    }
    // Animations the screens play by name.
    for (const char* name : {"initial_01_loading", "initial_03_jump", "sudoku_tutorial_2_look_up",
                             "sudoku_tutorial_3_feel_good", "sudoku_tutorial_2_look_up_night",
                             "sudoku_tutorial_3_feel_good_night", "sudoku_tutorial_5_idle"})
        EXPECT_TRUE(a.animations.count(name)) << name;
}

// The text without its comments (string and character literals are kept whole).
std::string withoutComments(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Literals are copied before comment marks are looked for, so two slashes inside a string
        // do not cut it off.
        if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            out += s[i++];
            // A line end also closes the literal, so a lone apostrophe, as in the number 1'000,
            // affects no more than its own line.
            while (i < s.size() && s[i] != q && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size()) out += s[i++];
                out += s[i++];
            }
            if (i < s.size()) out += s[i];
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            // end is at the star; one further is the slash, which the loop's ++i then passes. An
            // unclosed comment drops the rest of the text.
            i = end == std::string::npos ? s.size() : end + 1;
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

// The code (without comments) of every source file under the folders that build the game.
std::vector<std::pair<std::string, std::string>> sourceTexts() {
    std::vector<std::pair<std::string, std::string>> out;
    const std::filesystem::path src = SUDOKU_SOURCE_DIR;
    // Code in a folder outside this list goes unchecked; subfolders are included because filesIn
    // is recursive.
    for (const char* dir : {"model", "framework", "services", "screens", "achievements", "daily_events", "app"})
        for (const char* ext : {".cpp", ".h"})
            for (const auto& f : filesIn(src / dir, ext))
                out.emplace_back(std::filesystem::relative(f, src).string(), withoutComments(readText(f)));
    return out;
}

// Keys are looked up by their real text, so the escapes of the C++ literal are undone: backslash n
// becomes a line break, another escaped character stands for itself, and a lone backslash at the
// end is kept.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST_F(MissingAssetsTest, TheCodeNamesOnlyAssetsThatExist) {
    const AssetIndex& a = AssetIndex::shared();
    std::vector<std::string> problems;
    // Only calls whose whole argument is one literal match, because the closing bracket has to
    // follow it; escaped quotes stay inside the captured key.
    static const std::regex key(R"re(L_STR\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    // The first argument may hold no comma, bracket or quote, so setAnimation(0, "initial_03_jump"
    // is found, while a track given by a function call is passed over.
    static const std::regex anim(R"re((?:setAnimation|addAnimation)\s*\(\s*[^,;()"]+,\s*"([A-Za-z0-9_]+)")re");
    for (const auto& [file, text] : sourceTexts()) {
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) {
            const std::string k = unescape((*it)[1].str());
            if (!a.hasKey(k)) problems.push_back(file + ": L_STR(\"" + k + "\") has no English text");
        }
        for (std::sregex_iterator it(text.begin(), text.end(), anim), end; it != end; ++it)
            if (!a.animations.count((*it)[1].str())) problems.push_back(file + ": animation " + (*it)[1].str());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string s = (*it)[1].str();
            // The tail of a name put together in code (folder + "name.png") is not a name of its own.
            size_t before = size_t(it->position());
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            // In dir + "icon.png" the scan back from the opening quote skips the space and meets
            // the plus, so the literal is passed over; in "icon.png" + tail it is still checked.
            if (before > 0 && text[before - 1] == '+') continue;
            // Names built from patterns or suffixes are checked where they are expanded (frame tables).
            if (s.empty() || s.find('%') != std::string::npos || s[0] == '_' || s[0] == '.' || s.find(' ') != std::string::npos)
                continue;
            if (endsWith(s, ".png") && !a.showsPicture(s)) problems.push_back(file + ": picture " + s);
            if (endsWith(s, ".plist") && !a.hasFile(s)) problems.push_back(file + ": file " + s);
            // The length test lets the bare folder name through, since code may join a name to it;
            // "layout/hint_dialog" is looked up as layout/hint_dialog.xml.
            for (const char* dir : {"layout/", "anim/", "trans/"})
                if (s.rfind(dir, 0) == 0 && s.size() > std::strlen(dir) && !a.hasFile(endsWith(s, ".xml") ? s : s + ".xml"))
                    problems.push_back(file + ": file " + s);
            if (s.rfind("fonts/", 0) == 0 && endsWith(s, ".ttf") && engine::Font::resolvePath(s).empty())
                problems.push_back(file + ": font " + s);
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

}  // namespace
