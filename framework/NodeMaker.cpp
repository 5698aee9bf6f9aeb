// The layout builder.
//
// Index of this file:
// [SECTION] Building one element
// [SECTION] Built-in kinds
// [SECTION] Labels, buttons and skeletons
// [SECTION] Clips
// [SECTION] Common attributes and placement
// [SECTION] Rows and columns
#include "framework/NodeMaker.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "framework/Actions.h"
#include "framework/AttributeValues.h"
#include "framework/CalendarView.h"
#include "framework/CircularProgress.h"
#include "framework/CustomNodeMaker.h"
#include "framework/EmbedScrollView.h"
#include "framework/FlatButton.h"
#include "framework/Labels.h"
#include "framework/LayoutReader.h"
#include "framework/LocalizedImage.h"
#include "framework/NodeHelpers.h"
#include "framework/Padding.h"
#include "framework/ShallowTouches.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "services/BannerSpace.h"

using nlohmann::json;

namespace vantor {

namespace {

// The widest text outline a layout may ask for, in points.
constexpr int kMaxOutline = 64;

// Turns a JSON description, read from layout XML or given directly, into a tree of engine nodes.
// NodeMaker::makeNode() is the recursive core: it creates the node for a "type", attaches it to
// its parent, builds the children, arranges rows and columns, and then applies the common
// attributes and the placement. That order matters, because placement reads the sizes of the node
// and its ancestors, and a row or column may get its size from its children. Clips take a path of
// their own, but their children come back through makeNode().
std::string compact(const json& description) {
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw while a failure is being logged.
    return description.dump(-1, ' ', false, json::error_handler_t::replace);
}

engine::Node* makeBuiltin(NodeMaker& maker, const std::string& kind, const json& d, bool& handled);

}  // namespace

// [SECTION] Building one element

engine::Node* makeNodeWithJson(engine::Node* parent, const json& description) {
    // A layout file that cannot be read or parsed arrives here as a null description and so yields
    // a null node.
    if (!description.is_object()) return nullptr;
    CustomNodeMaker maker;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path, const json& params) {
    return makeNodeWithJson(parent, xmlToJson(path, params));
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path, const json* params) {
    if (params) return makeNodeWithXml(parent, path, *params);
    // Null parameters are not an object, so each ${name} in the file's attribute values becomes an
    // empty string.
    return makeNodeWithXml(parent, path, json());
}

// Returns null when the nesting limit is reached or the node cannot be made. An exception after
// the node was created still returns it, already attached to the parent, with the remaining steps
// left out.
engine::Node* NodeMaker::makeNode(engine::Node* parent, const json& d) {
    if (depth_ >= kMaxDepth) {
        engine::log("makeNode: elements nest deeper than %d, the rest is left out", kMaxDepth);
        return nullptr;
    }
    // The destructor takes the level back on each way out, early returns and exceptions included,
    // so siblings start from the same depth.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    std::string kind = getString(d, "type");
    if (kind == "Clip") return createClip(parent, d);
    engine::Node* node = nullptr;
    try {
        bool handled = false;
        // The flag separates a kind that is not built in from a built-in kind that failed. Only
        // the first goes on to makeCustomNode(); a sprite with a missing image ends in the log
        // line below.
        node = makeBuiltin(*this, kind, d, handled);
        if (!handled) node = makeCustomNode(d);
        if (!node) {
            engine::log("makeNode failed: %s", compact(d).c_str());
            return nullptr;
        }
        // Attached before the children and the placement, since alignNode() looks for its area by
        // walking up the parents.
        if (parent) parent->addChild(node);
        if (getBool(d, "cascadeOpacity", true)) node->setCascadeOpacityEnabled(true);
        if (has(d, "size")) {
            engine::Size size = getSize(d, "size");
            engine::Size visible = visibleSize();
            // A negative side stands for the visible size: (-1, 100) on a screen 720 wide gives
            // 720 by 100.
            if (size.width < 0) size.width = visible.width;
            if (size.height < 0) size.height = visible.height;
            node->setContentSize(size);
        }
        if (has(d, "children") && d["children"].is_array()) {
            for (const json& child : d["children"]) {
                std::string childKind = getString(child, "type");
                if (childKind == "Action") {
                    runActionWithJson(node, child, ActionCallbacks());
                } else if (childKind == "Animation" || childKind == "Random") {
                    continue;  // read by the skeleton kind
                } else {
                    // The result is not needed: a child that cannot be made is logged and left
                    // out, and the loop goes on with its siblings.
                    makeNode(node, child);
                }
            }
        }
        // The children must exist by now, as their sizes set the positions. The common attributes
        // come afterwards, so an "anchor" in the description replaces the centre anchor set by the
        // layout, and alignment sees the final content size.
        if (kind == "Column") layoutColumn(node, d);
        else if (kind == "Row") layoutRow(node, d);
        setCommonProps(node, d);
    } catch (const std::exception&) {
        // A malformed element ends its own build; what was made so far stays.
    }
    return node;
}

// [SECTION] Built-in kinds

namespace {

// Creates the bare node of a built-in kind without attaching it or reading the common attributes.
// handled becomes false only when no kind matched; null with handled still true means that
// creation failed.
engine::Node* makeBuiltin(NodeMaker& maker, const std::string& kind, const json& d, bool& handled) {
    (void)maker;
    handled = true;
    if (kind == "Container" || kind == "Row" || kind == "Column") return engine::Node::create();
    if (kind == "Widget") return engine::ui::Widget::create();
    if (kind == "Sprite") return spriteFromName(getString(d, "src"));
    if (kind == "Scale9") {
        std::string src = getString(d, "src");
        // Unlike the Sprite kind, this one does not fall back to an image file: the frame has to
        // be in the cache already.
        if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(src)) return nullptr;
        return engine::Scale9Sprite::createWithSpriteFrameName(src, getRect(d, "rect"));
    }
    if (kind == "Label") return createLabel(d);
    if (kind == "BMFont") return createBMFontLabel(d);
    if (kind == "Button") return createButton(d);
    if (kind == "Line") {
        engine::DrawNode* line = engine::DrawNode::create(2);
        if (line) line->drawLine(getVec2(d, "from"), getVec2(d, "to"), engine::Color4F(getColor(d, "color")));
        return line;
    }
    if (kind == "Rect") {
        engine::Size size = getSize(d, "size");
        return engine::LayerColor::create(getColor(d, "color"), size.width, size.height);
    }
    if (kind == "Color") return engine::LayerColor::create(getColor(d, "color"));
    if (kind == "Gradient") {
        // The default direction points straight down, as y grows upwards.
        engine::Vec2 vec = has(d, "vec") ? getVec2(d, "vec") : engine::Vec2(0, -1);
        return engine::LayerGradient::create(getColor(d, "start"), getColor(d, "end"), vec);
    }
    if (kind == "Particle") return engine::ParticleSystem::create(getString(d, "src"));
    if (kind == "CheckBox") return engine::ui::CheckBox::create(getString(d, "bg"), getString(d, "cross"));
    if (kind == "Padding") {
        Padding* padding = make<Padding>(nullptr);
        if (!padding) return nullptr;
        if (has(d, "bg")) padding->setBackground(getString(d, "bg"), getRect(d, "rect"));
        if (has(d, "padding")) padding->setPadding(getRect(d, "padding"));
        if (has(d, "maxSize")) padding->setMaxSize(getSize(d, "maxSize"));
        if (has(d, "minSize")) padding->setMinSize(getSize(d, "minSize"));
        return padding;
    }
    if (kind == "Calendar") {
        CalendarView* calendar = make<CalendarView>(nullptr);
        // MonthView::active() reads this rect as left, top, right and bottom margins.
        if (calendar && has(d, "margin")) calendar->setMargin(getRect(d, "margin"));
        return calendar;
    }
    // The scroll view gets the whole description, so it can read attributes of its own during
    // init.
    if (kind == "ScrollView") return make<EmbedScrollView>(nullptr, d);
    if (kind == "ShallowTouches") return make<ShallowTouches>(nullptr);
    if (kind == "CircularProgress") {
        CircularProgress* progress = make<CircularProgress>(nullptr);
        if (!progress) return nullptr;
        CircularProgress::Options options;
        options.innerRadius = getFloat(d, "innerRadius");
        options.outterRadius = getFloat(d, "outterRadius");
        options.trackColor = engine::Color4F(getColor(d, "trackColor"));
        options.progressColor = engine::Color4F(getColor(d, "progressColor"));
        options.trackImg = getString(d, "trackImg");
        progress->setOptions(options);
        progress->setProgress(getFloat(d, "progress"));
        return progress;
    }
    if (kind == "Spine") return createSpine(d);
    handled = false;
    return nullptr;
}

}  // namespace

// [SECTION] Labels, buttons and skeletons

engine::Node* createLabel(const json& d) {
    // The text passes through the string lookup before the label is made, so the label is measured
    // with the text it will show.
    std::string text = L_STR(getString(d, "text"));
    float size = has(d, "textSize") ? getFloat(d, "textSize") : 24;
    const engine::Color4B white(255, 255, 255, 255);
    engine::Label* label = nullptr;
    // One source of type is chosen in this order: "font", "bold", "light", regular. A label with
    // both "font" and "bold" therefore takes the font and ignores the weight.
    if (has(d, "font")) label = makeTTF(nullptr, text, getString(d, "font"), size, white);
    else if (getBool(d, "bold", false)) label = makeBoldLabel(nullptr, text, size, white);
    else if (getBool(d, "light", false)) label = makeLightLabel(nullptr, text, size, white);
    else label = makeLabel(nullptr, text, size, white);
    if (!label) return nullptr;
    if (has(d, "width") || has(d, "height")) {
        // Giving one side is enough to set the dimensions; the other is then passed as 0.
        label->setDimensions(has(d, "width") ? getFloat(d, "width") : 0, has(d, "height") ? getFloat(d, "height") : 0);
    }
    if (has(d, "textColor")) label->setTextColor(getColor(d, "textColor"));
    std::string align = getString(d, "textAlign");
    // Any other value, or none, leaves the label's own alignment untouched.
    if (align == "left") label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    else if (align == "center") label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    else if (align == "right") label->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    if (has(d, "outlineColor")) {
        label->enableOutline(getColor(d, "outlineColor"), has(d, "outlineSize") ? getInt(d, "outlineSize") : 1);
    }
    return label;
}

engine::Node* createBMFontLabel(const json& d) {
    return makeBMFontLabel(nullptr, L_STR(getString(d, "text")), getString(d, "font"));
}

engine::Node* createButton(const json& d) {
    FlatButton* button = make<FlatButton>(nullptr);
    if (!button) return nullptr;
    std::string icon = getString(d, "icon");
    // For "play_en.png" in French, this uses "play_fr.png" when that frame is in the cache, else
    // the English name.
    if (!icon.empty()) button->setIcon(getLocalizedImage(icon), "");
    if (has(d, "iconColor")) button->setIconColor(getColor(d, "iconColor"));
    if (has(d, "font")) button->setFont(getString(d, "font"), 0);
    // "textSize" travels with the text when there is one; alone it changes just the font size, so
    // a button can be sized before its text is known.
    if (has(d, "text")) button->setText(L_STR(getString(d, "text")), static_cast<float>(getInt(d, "textSize")));
    else if (has(d, "textSize")) button->setFontSize(static_cast<float>(getInt(d, "textSize")));
    if (has(d, "textColor")) button->setTextColor(getColor(d, "textColor"));
    if (getString(d, "textAlign") == "horizontal") button->setTextAlign(FlatButton::kHorizontal);
    if (has(d, "textMargin")) button->setTextMargin(getFloat(d, "textMargin"));
    if (has(d, "outlineColor")) {
        // Held between -1 and 64, so a "outlineSize" of 100 becomes 64. Without the attribute -1
        // is passed on.
        int size = has(d, "outlineSize") ? engine::clampToInt(getFloat(d, "outlineSize"), -1, kMaxOutline) : -1;
        button->enableOutline(getColor(d, "outlineColor"), size);
    }
    if (has(d, "bgColor")) {
        engine::Color4B normal = getColor(d, "bgColor");
        // Without "bgClickColor" the normal colour is used for both states, so a press does not
        // change the background colour.
        button->setBackgroundColor(normal, has(d, "bgClickColor") ? getColor(d, "bgClickColor") : normal);
    }
    if (getBool(d, "bold", false)) button->enableBold();
    else if (getBool(d, "light", false)) button->enableLight();
    if (getBool(d, "underline", false)) button->enableUnderline();
    if (has(d, "iconOffset")) button->setIconOffset(getVec2(d, "iconOffset"));
    std::string bg = getString(d, "bg");
    if (!bg.empty()) button->setBackground(bg, getRect(d, "bgRect"));
    return button;
}

// The "src" is a path without extension: "hero" loads "hero.json" and "hero.atlas". Children of
// the types Animation and Random are settings of the skeleton and are used up here; makeNode()
// passes over them and builds the others as nodes.
engine::Node* createSpine(const json& d) {
    const std::string src = getString(d, "src");
    SpineAnimation* spine = make<SpineAnimation>(nullptr, src + ".json", src + ".atlas");
    if (!spine || !has(d, "children") || !d["children"].is_array()) return spine;
    for (const json& child : d["children"]) {
        const std::string kind = getString(child, "type");
        if (kind == "Animation") {
            spine->setAnimation(getInt(child, "index"), getString(child, "name"), getBool(child, "repeat", true));
        } else if (kind == "Random") {
            std::vector<std::string> names;
            // A Random entry without a child list still reaches the skeleton, with no names.
            if (has(child, "children") && child["children"].is_array()) {
                for (const json& item : child["children"]) names.push_back(getString(item, "name"));
            }
            spine->randomAnimation(getInt(child, "index"), names, getInt(child, "minInterval"),
                                   getInt(child, "maxInterval"));
        }
    }
    return spine;
}

// [SECTION] Clips

engine::ClippingNode* NodeMaker::createClip(engine::Node* parent, const json& d) {
    engine::Sprite* stencil = nullptr;
    // This runs outside the try block, so the key and its type are tested first: the const lookup
    // needs an existing key, and get() throws on another type.
    if (d.is_object() && d.contains("stencil") && d["stencil"].is_string()) {
        stencil = spriteFromName(d["stencil"].get<std::string>());
    }
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : engine::ClippingNode::create();
    if (!clip) return nullptr;
    // Stencil pixels with an alpha above one half count as part of the shape, so its transparent
    // surroundings do not.
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(getBool(d, "inverted", false));
    clip->setCascadeOpacityEnabled(true);
    if (parent) parent->addChild(clip);
    try {
        // The stencil's place below depends on where the clip ends up, so the clip is aligned now.
        // setCommonProps() aligns it again once scale and anchor are set.
        alignNode(clip, d);
        if (stencil) {
            // A clip that was moved off the origin gets its stencil in the middle of its area: 200
            // by 100 with offset (10, 0) gives (110, 50). A clip still at the origin leaves the
            // stencil to its own "pos".
            if (!(clip->getPosition() == engine::Vec2())) {
                engine::Size size = clip->getContentSize();
                if (size == engine::Size()) size = visibleSize();
                stencil->setPosition(engine::Vec2(size.width / 2, size.height / 2) + getVec2(d, "offset"));
            } else {
                stencil->setPosition(getVec2(d, "pos"));
            }
        }
        setCommonProps(clip, d);
        if (has(d, "children") && d["children"].is_array()) {
            for (const json& child : d["children"]) {
                if (getString(child, "type") == "Action") runActionWithJson(clip, child, ActionCallbacks());
                else makeNode(clip, child);
            }
        }
    } catch (const std::exception&) {
    }
    return clip;
}

// [SECTION] Common attributes and placement

kAlignType NodeMaker::getAlignType(const json& d, const std::string& key) {
    static const std::map<std::string, kAlignType> kNames = {
        {"none", kAlignNone},     {"leftBottom", kAlignLeftBottom},   {"left", kAlignLeft},
        {"leftTop", kAlignLeftTop}, {"bottom", kAlignBottom},         {"center", kAlignCenter},
        {"top", kAlignTop},       {"rightBottom", kAlignRightBottom}, {"right", kAlignRight},
        {"rightTop", kAlignRightTop},
    };
    auto it = kNames.find(getString(d, key));
    // An unknown or missing name counts as no alignment instead of an error.
    return it == kNames.end() ? kAlignNone : it->second;
}

// Applies the attributes shared by all kinds. alignNode() has to stay last, because its edges are
// worked out from the scale and anchor set before it.
void NodeMaker::setCommonProps(engine::Node* node, const json& d) {
    node->setName(getString(d, "id"));
    node->setLocalZOrder(getInt(d, "z"));
    if (has(d, "background")) {
        const json& bg = d["background"];
        engine::Sprite* sprite = bg.is_string() ? spriteFromName(bg.get<std::string>()) : nullptr;
        if (!sprite) return;
        engine::Size area;
        if (node->getParent()) area = node->getParent()->getContentSize();
        if (area == engine::Size()) area = visibleSize();
        // The low z-order draws the picture behind children with ordinary z values.
        node->addChild(sprite, -100);
        sprite->setPosition(area.width / 2, area.height / 2);
    }
    // "scale" sets both axes and wins: "scaleX" and "scaleY" are read only when it is absent.
    if (has(d, "scale")) {
        node->setScale(getFloat(d, "scale"));
    } else {
        if (has(d, "scaleX")) node->setScaleX(getFloat(d, "scaleX"));
        if (has(d, "scaleY")) node->setScaleY(getFloat(d, "scaleY"));
    }
    // Clamped before the narrowing cast, which would otherwise wrap 300 round to 44 instead of
    // giving 255.
    if (has(d, "opacity")) node->setOpacity(static_cast<uint8_t>(std::clamp(getInt(d, "opacity"), 0, 255)));
    if (has(d, "anchor")) node->setAnchorPoint(getVec2(d, "anchor"));
    if (has(d, "color")) node->setColor(getColor(d, "color").rgb());
    if (has(d, "rotate")) node->setRotation(getFloat(d, "rotate"));
    alignNode(node, d);
}

// Places the node inside its area. An explicit "position" ends the matter: alignment, offsets and
// safe-area attributes are then not read.
void NodeMaker::alignNode(engine::Node* node, const json& d) {
    if (has(d, "position")) {
        node->setPosition(getVec2(d, "position"));
        return;
    }
    kAlignType align = getAlignType(d, "align");
    engine::Size visible = visibleSize();
    // "offsetX" is a whole vector that replaces "offset" on screens taller than 1500, not the x
    // part of it.
    engine::Vec2 offset = (visible.height > 1500 && has(d, "offsetX")) ? getVec2(d, "offsetX") : getVec2(d, "offset");

    engine::Size area;
    // Plain containers often have no size, so the search climbs to the nearest ancestor that has
    // one; failing that, the visible size is the area.
    for (engine::Node* p = node->getParent(); p; p = p->getParent()) {
        if (!(p->getContentSize() == engine::Size())) {
            area = p->getContentSize();
            break;
        }
    }
    if (area == engine::Size()) area = visible;
    const float pw = area.width, ph = area.height, ox = offset.x, oy = offset.y;

    float c = 0, dTop = 0;
    if (has(d, "safeTop")) {
        float t = (isBannerOnTop() && getString(d, "safeTop") != "noAd") ? getBannerAdHeight() : 0;
        // dTop is the strip kept free at the top. With a visible height of 1280, a safe area
        // ending at 1240 and a top banner of 100 it is 1280 - (1240 - 100) = 140; with "noAd" it
        // is 40.
        dTop = visible.height - (getSafeAreaRect().getMaxY() - t);
    }
    if (has(d, "safeBottom")) {
        float b = (!isBannerOnTop() && getString(d, "safeBottom") != "noAd") ? getBannerAdHeight() : 0;
        // c is the same at the bottom: a safe area starting at 30 and a bottom banner of 100 give
        // 130.
        c = getSafeAreaRect().getMinY() + b;
    }

    const engine::Size& cs = node->getContentSize();
    const float W = cs.width * node->getScaleX(), H = cs.height * node->getScaleY();
    // A node that ignores its anchor is positioned by its lower left corner, which equals an
    // anchor of (0, 0) in the formulas below.
    engine::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? engine::Vec2() : node->getAnchorPoint();
    const float ax = anchor.x, ay = anchor.y;

    // The anchor term makes the drawn box centred whatever the anchor is: width 100, anchor 0 and
    // area 400 give x = 150, so the box spans 150 to 250.
    const float midX = (ax - 0.5f) * W + pw / 2 + ox;
    const float midY = (ay - 0.5f) * H + ph / 2 + oy;
    const float leftX = ox + ax * W;
    // Offsets at the right and top count inwards: area 400, width 100, anchor 0.5 and offset 10
    // give x = 340, with the right edge at 390.
    const float rightX = pw - (1 - ax) * W - ox;
    const float bottomY = c + oy + ay * H;
    const float topY = ph - (1 - ay) * H - oy - dTop;

    switch (align) {
        case kAlignNone:
            // Without an alignment a node is still centred, unless its drawn size is zero on a
            // side; such a node keeps the position it has.
            if (W != 0 && H != 0) node->setPosition(midX, midY);
            break;
        case kAlignLeftBottom: node->setPosition(leftX, bottomY); break;
        case kAlignLeft: node->setPosition(leftX, midY); break;
        case kAlignLeftTop: node->setPosition(leftX, topY); break;
        case kAlignBottom: node->setPosition(midX, bottomY); break;
        // The anchor point itself goes to the middle here, with no correction for the anchor.
        // Vertically it is the middle of what the strips leave: height 1280, c = 130 and dTop = 40
        // give 130 + 555 = 685.
        case kAlignCenter: node->setPosition(pw / 2 + ox, c + (ph - dTop - c) / 2 + oy); break;
        case kAlignTop: node->setPosition(midX, topY); break;
        case kAlignRightBottom: node->setPosition(rightX, bottomY); break;
        case kAlignRight: node->setPosition(rightX, midY); break;
        case kAlignRightTop: node->setPosition(rightX, topY); break;
    }
}

// [SECTION] Rows and columns

namespace {

engine::Vec2 childOffset(const json& d, size_t i) {
    // No child list, or an index past its end, gives a zero offset.
    if (!has(d, "children") || !d["children"].is_array() || i >= d["children"].size()) return {};
    return getVec2(d["children"][i], "offset");
}

}  // namespace

// Places the children from left to right, in equal slots when the row has a "size", else packed
// with "marginBetween" and the row sized to fit. The children were aligned when they were built;
// the positions set here replace that, and just their "offset" still counts.
void layoutRow(engine::Node* node, const json& d) {
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const auto& children = node->getChildren();
    const size_t n = children.size();
    if (has(d, "size")) {
        const engine::Size size = node->getContentSize();
        // Each child sits in the middle of its slot: width 300 with 3 children gives 50, 150 and
        // 250. An empty row skips the division by zero.
        const float s = n ? size.width / n : 0;
        for (size_t i = 0; i < n; ++i) {
            engine::Vec2 o = childOffset(d, i);
            children[i]->setPosition(s / 2 + s * i + o.x, size.height / 2 + o.y);
        }
        return;
    }
    const int m = getInt(d, "marginBetween");
    int maxH = 0;
    for (engine::Node* child : children) maxH = std::max(maxH, engine::clampToInt(child->getContentSize().height));
    // Whole-number division: a tallest child of 45 puts the centre line at 22.
    const int centre = maxH / 2;
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
        const float w = children[i]->getContentSize().width;
        engine::Vec2 o = childOffset(d, i);
        children[i]->setPosition(x + w / 2 + o.x, centre + o.y);
        // Widths 50 and 30 with a margin of 10 give centres 25 and 75 and a row of 90, as the last
        // child adds no margin. Adding in double and clamping keeps huge sizes from overflowing
        // the int.
        x = engine::clampToInt(double(x) + w + (i + 1 < n ? m : 0));
    }
    node->setContentSize(engine::Size(static_cast<float>(x), static_cast<float>(maxH)));
}

// The column counterpart of layoutRow(). As y grows upwards, positions are counted down from the
// top edge so that the first child comes out highest.
void layoutColumn(engine::Node* node, const json& d) {
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const auto& children = node->getChildren();
    const size_t n = children.size();
    if (has(d, "size")) {
        const engine::Size size = node->getContentSize();
        const float s = n ? size.height / n : 0;
        for (size_t i = 0; i < n; ++i) {
            engine::Vec2 o = childOffset(d, i);
            // Height 300 with 3 children gives the centres 250, 150 and 50.
            children[i]->setPosition(size.width / 2 + o.x, size.height - s * i - s / 2 + o.y);
        }
        return;
    }
    const int m = getInt(d, "marginBetween");
    int maxW = 0, total = 0;
    // The full height is needed before the first child can be placed, hence a measuring pass ahead
    // of the placing one.
    for (size_t i = 0; i < n; ++i) {
        maxW = std::max(maxW, engine::clampToInt(children[i]->getContentSize().width));
        total = engine::clampToInt(double(total) + children[i]->getContentSize().height + (i + 1 < n ? m : 0));
    }
    const int centre = maxW / 2;
    int y = 0;
    for (size_t i = 0; i < n; ++i) {
        const float h = children[i]->getContentSize().height;
        engine::Vec2 o = childOffset(d, i);
        // Heights 40 and 20 with a margin of 10 make a total of 70: the first centre is 70 - 20 -
        // 0 = 50, the second 70 - 10 - 50 = 10.
        children[i]->setPosition(centre + o.x, total - h / 2 - y + o.y);
        y = engine::clampToInt(double(y) + h + (i + 1 < n ? m : 0));
    }
    node->setContentSize(engine::Size(static_cast<float>(maxW), static_cast<float>(total)));
}

}  // namespace vantor
