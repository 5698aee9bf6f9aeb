// Attribute readers of layout descriptions.
#include "framework/AttributeValues.h"

#include <iterator>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace vantor {

// Turns attribute texts into typed values. Every reader here that takes a json goes through
// getString, so a missing key or a member that is not text becomes empty text, which then gives
// that reader's default. Sizes and points share parsePair, which measures percentages against the
// visible size at the moment of the call. The safe area below is the one shared state, filled on
// demand by getSafeAreaRect.
engine::Rect gSafeAreaRect;

engine::Size visibleSize() { return engine::Director::shared().getVisibleSize(); }

std::string getString(const nlohmann::json& json, const std::string& key) {
    if (!json.is_object()) return {};
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return {};
    const std::string& raw = it->get_ref<const std::string&>();
    std::string s;
    s.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // The bounds test keeps a lone backslash at the end as it is. Backslashes before other
        // letters also pass through.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            s += '\n';
            ++i;
        } else {
            s += raw[i];
        }
    }
    return s;
}

bool getBool(const nlohmann::json& json, const std::string& key, bool defaultValue) {
    std::string s = getString(json, key);
    if (s == "true" || s == "True") return true;
    if (s == "false" || s == "False") return false;
    return defaultValue;
}

namespace {

// One component of a size or point: a percentage of along, or a plain number.
float component(const std::string& piece, float along) {
    size_t percent = piece.find('%');
    if (percent == std::string::npos) return textToFloat(piece);
    // "50%" along 640 gives 320; text after the percent sign is ignored.
    double fraction = std::atof(piece.substr(0, percent).c_str()) / 100.0;
    return engine::clampToFloat(fraction * along);
}

void parsePair(const std::string& text, float& x, float& y) {
    std::vector<std::string> pieces;
    split(text, ',', std::back_inserter(pieces));
    // Empty text returns before x and y are touched. An empty first piece still counts as a piece:
    // ",5" sets x to 0.
    if (pieces.empty()) return;
    engine::Size visible = visibleSize();
    x = component(pieces[0], visible.width);
    if (pieces.size() > 1) y = component(pieces[1], visible.height);
}

// Expects a hex digit and tells the three ranges apart by character code: '7' is 55 - 48 = 7, 'B'
// is 66 - 55 = 11, 'b' is 98 - 87 = 11.
int hexDigit(char ch) {
    int c = static_cast<unsigned char>(ch);
    if (c < 65) return c - 48;
    if (c > 96) return c - 87;
    return c - 55;
}

// The caller makes sure that at + 1 is inside s; getColor does so by switching on the length.
uint8_t channel(const std::string& s, size_t at) {
    return static_cast<uint8_t>(16 * hexDigit(s[at]) + hexDigit(s[at + 1]));
}

}  // namespace

void parseSize(const std::string& text, engine::Size* size) { parsePair(text, size->width, size->height); }

void parseVec2(const std::string& text, engine::Vec2* point) { parsePair(text, point->x, point->y); }

engine::Size getSize(const nlohmann::json& json, const std::string& key) {
    engine::Size s;
    parseSize(getString(json, key), &s);
    return s;
}

engine::Vec2 getVec2(const nlohmann::json& json, const std::string& key) {
    engine::Vec2 p;
    parseVec2(getString(json, key), &p);
    return p;
}

engine::Rect getRect(const nlohmann::json& json, const std::string& key) {
    std::vector<float> v;
    parseFloats(getString(json, key), std::back_inserter(v));
    // A trailing comma adds no piece, so "1,2,3,4," still passes.
    if (v.size() != 4) return {};
    return {v[0], v[1], v[2], v[3]};
}

engine::Color4B getColor(const nlohmann::json& json, const std::string& key) {
    const engine::Color4B white(255, 255, 255, 255);
    std::string s = getString(json, key);
    if (s.size() < 4 || s[0] != '#') return white;
    switch (s.size()) {
        // Alpha comes first in the text but last in the colour: "#80FF0000" is red 255 with alpha
        // 128.
        case 9: return {channel(s, 3), channel(s, 5), channel(s, 7), channel(s, 1)};
        case 7: return {channel(s, 1), channel(s, 3), channel(s, 5), 255};
        case 4:
            // Times 17 repeats the digit: 'A' gives 10 * 17 = 170, the same as "AA".
            return {static_cast<uint8_t>(hexDigit(s[1]) * 17), static_cast<uint8_t>(hexDigit(s[2]) * 17),
                    static_cast<uint8_t>(hexDigit(s[3]) * 17), 255};
        default: return white;
    }
}

engine::Rect& getSafeAreaRect() {
    // Once the size is non-zero it is kept, even if the visible size changes later.
    if (gSafeAreaRect.size == engine::Size()) gSafeAreaRect.size = visibleSize();
    return gSafeAreaRect;
}

engine::Size getParentSize(engine::Node* node) {
    if (!node) return {};
    // The walk starts at the parent, so the node's own size never counts.
    for (engine::Node* p = node->getParent(); p; p = p->getParent()) {
        const engine::Size& s = p->getContentSize();
        if (!(s == engine::Size())) return s;
    }
    return {};
}

}  // namespace vantor
