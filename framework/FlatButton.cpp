// The flat button.
//
// Index of this file:
// [SECTION] Set-up: icon and backgrounds
// [SECTION] Text
// [SECTION] Layout
// [SECTION] Behaviour and looks
#include "framework/FlatButton.h"

#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/FontHooks.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "services/Sounds.h"

namespace vantor {

// Builds a button from optional child nodes: icon, label, underline, and either nine-slice
// backgrounds or a colour layer. Setters replace or restyle a part and mark the layout dirty;
// positions and size are worked out later, when the size is asked for or the layout is updated, so
// several setters in a row cost one layout. Press state changes then swap images, colours and
// texts on the existing parts. The selected flag holds the button in its pressed look until it is
// cleared.
const engine::Rect FlatButton::DEFAULT_BG_INSET(20, 40, 8, 8);

namespace {

// The length check comes first because the start position would wrap around for a shorter name and
// compare would throw.
bool endsWithPng(const std::string& name) { return name.size() >= 3 && name.compare(name.size() - 3, 3, "png") == 0; }

// Looks the frame up before creating anything, so a variant without an image yields null;
// setBackground relies on this for its optional images.
engine::Scale9Sprite* nineSliceOf(const std::string& frameName, const engine::Rect& insets) {
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName)) return nullptr;
    return engine::Scale9Sprite::createWithSpriteFrameName(frameName, insets);
}

const engine::Color4B kWhite(255, 255, 255, 255);

}  // namespace

// [SECTION] Set-up: icon and backgrounds

bool FlatButton::init(const std::string& icon) {
    if (!engine::ui::Widget::init()) return false;
    if (!icon.empty()) setIcon(icon, "");
    // Without cascading, the fade used as a pressed look would not reach the icon, label and
    // backgrounds.
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    return true;
}

template <class T>
static void removeChildPart(engine::Node* owner, T*& part) {
    // The pointer comes in by reference and is nulled below, so later checks see that the part is
    // gone and do not touch a removed node.
    if (part) owner->removeChild(part, true);
    part = nullptr;
}

void FlatButton::setIcon(const std::string& name, const std::string& clickName) {
    removeChildPart(this, icon_);
    // A bare name such as "play" stands for the pair "play_nor.png" and "play_click.png". A name
    // ending in png, or one given with a click name, is used as it stands.
    if (clickName.empty() && !endsWithPng(name)) {
        iconName_ = name + "_nor.png";
        clickIconName_ = name + "_click.png";
    } else {
        iconName_ = name;
        clickIconName_ = clickName;
    }
    // A selected button shows its click image, so an icon changed during selection must start with
    // that one.
    const std::string& shown = (selected_ && !clickIconName_.empty()) ? clickIconName_ : iconName_;
    icon_ = spriteFromName(shown);
    if (icon_) addChild(icon_, 1);
    markDirty();
}

void FlatButton::setIconColor(const engine::Color4B& color) {
    // The tint goes on the present sprite and is not stored, so it has to be set again after
    // setIcon.
    if (icon_) icon_->setColor(color.rgb());
}

void FlatButton::setIconOffset(const engine::Vec2& offset) {
    iconOffset_ = offset;
    markDirty();
}

void FlatButton::removeBackgrounds() {
    removeChildPart(this, normalBg_);
    removeChildPart(this, pressedBg_);
    removeChildPart(this, disabledBg_);
}

void FlatButton::setBackground(const std::string& name, const engine::Rect& capInsets) {
    removeBackgrounds();
    // A full file name gives one background for all states; a base name such as "btn" looks for
    // "btn_nor.png", "btn_click.png" and "btn_disable.png".
    if (endsWithPng(name)) {
        normalBg_ = nineSliceOf(name, capInsets);
        if (normalBg_) addChild(normalBg_);
    } else {
        normalBg_ = nineSliceOf(name + "_nor.png", capInsets);
        if (normalBg_) addChild(normalBg_);
        pressedBg_ = nineSliceOf(name + "_click.png", capInsets);
        if (pressedBg_) {
            // The pressed and disabled images start hidden, and the state changes below show them
            // in place of the normal one.
            pressedBg_->setVisible(false);
            addChild(pressedBg_);
        }
        disabledBg_ = nineSliceOf(name + "_disable.png", capInsets);
        if (disabledBg_) {
            disabledBg_->setVisible(false);
            addChild(disabledBg_);
        }
    }
    // An image background replaces a plain colour, just as setBackgroundColor removes the normal
    // and pressed images.
    removeChildPart(this, colorLayer_);
    markDirty();
}

void FlatButton::removeBackground() { removeBackgrounds(); }

void FlatButton::setBackgroundColor(const engine::Color4B& normal, const engine::Color4B& pressed) {
    removeChildPart(this, normalBg_);
    removeChildPart(this, pressedBg_);
    bgColor_ = normal;
    clickBgColor_ = pressed;
    if (!colorLayer_) {
        // Created with no size, because doLayout stretches it to the button.
        colorLayer_ = engine::LayerColor::create(normal, 0, 0);
        if (colorLayer_) addChild(colorLayer_);
    }
    markDirty();
}

// [SECTION] Text

engine::Label* FlatButton::makeButtonLabel(const std::string& text, float size) {
    label_ = makeLabel(this, text, size, kWhite);
    if (label_) label_->setLocalZOrder(1);
    return label_;
}

engine::Label* FlatButton::ensureLabel(const std::string& text, float size) {
    if (!label_) {
        makeButtonLabel(text, size);
    } else {
        // Empty text and size 0 mean "leave as it is", which lets the style setters call this with
        // both just to be sure that a label exists.
        if (!text.empty()) label_->setString(text);
        if (size > 0) vantor::setFontSize(label_, size);
    }
    markDirty();
    return label_;
}

void FlatButton::setText(const std::string& text, float size) {
    ensureLabel(text, size);
    // Kept apart from the label so that the normal state can restore it after a click text, and
    // setFont can rebuild the label from it.
    text_ = text;
}

void FlatButton::setFont(const std::string& font, float size) {
    // The label is made anew in white, and styling on the old one goes with it, so choose the font
    // before colour, weight and outline.
    removeChildPart(this, label_);
    label_ = makeTTF(this, text_, font, size, kWhite);
    if (label_) label_->setLocalZOrder(1);
    markDirty();
}

void FlatButton::setFontSize(float size) {
    if (!label_) makeButtonLabel("", size);
    else vantor::setFontSize(label_, size);
    markDirty();
}

void FlatButton::setTextColor(const engine::Color4B& color) {
    ensureLabel("", 0);
    markDirty();
    if (label_) label_->setTextColor(color);
    textColor_ = color;
    // Both states get the colour, so pressing does not change it.
    clickTextColor_ = color;
}

namespace {

// Puts a weight's font on a button label: the TrueType file while TrueType is allowed, else the
// same name as the system font.
void applyWeight(engine::Label* label, const std::string& font) {
    if (!label) return;
    if (shouldUseTTF()) {
        // Starts from the label's present configuration so that its size and other settings
        // survive the change of font file.
        engine::TTFConfig config = label->getTTFConfig();
        config.fontFilePath = font;
        label->setTTFConfig(config);
    } else {
        label->setSystemFontName(font);
    }
}

}  // namespace

void FlatButton::enableBold() {
    ensureLabel("", 0);
    markDirty();
    applyWeight(label_, defaultBoldFontName());
}

void FlatButton::enableLight() {
    ensureLabel("", 0);
    markDirty();
    applyWeight(label_, defaultLightFontName());
}

void FlatButton::enableOutline(const engine::Color4B& color, int size) {
    ensureLabel("", 0);
    if (label_) label_->enableOutline(color, size);
    markDirty();
}

void FlatButton::enableUnderline() {
    if (!underline_) {
        // Only the empty drawing node is made here; doLayout draws the line, since its place and
        // length depend on the label.
        underline_ = engine::DrawNode::create(2);
        if (underline_) addChild(underline_);
    }
    markDirty();
}

// [SECTION] Layout

void FlatButton::setTextAlign(kTextAlign align) {
    if (align == textAlign_) return;
    textAlign_ = align;
    markDirty();
}

void FlatButton::setTextMargin(float margin) {
    textMargin_ = margin;
    markDirty();
}

engine::Size FlatButton::getInstinctSize() {
    const engine::Size iconSize = icon_ ? icon_->getContentSize() : engine::Size();
    const engine::Size labelSize = label_ ? label_->getContentSize() : engine::Size();
    // The margin counts only between two parts. With a 40x40 icon, a 100x30 label and margin 10,
    // the horizontal size is 150x40 and the vertical one 100x80.
    const float margin = (icon_ && label_) ? textMargin_ : 0;
    if (textAlign_ == kHorizontal) {
        return {iconSize.width + labelSize.width + margin, std::max(iconSize.height, labelSize.height)};
    }
    float height = iconSize.height + labelSize.height + margin;
    // A negative margin pulls the label over the icon, and the height must still hold the whole
    // icon.
    if (textMargin_ < 0) height = std::max(height, iconSize.height);
    return {std::max(iconSize.width, labelSize.width), height};
}

void FlatButton::layoutVertically() {
    const engine::Size s = getInstinctSize();
    // The base version is called on purpose: this class's own setContentSize would fix the size
    // and mark the layout dirty again.
    if (!fixedSize_) engine::ui::Widget::setContentSize(s);
    const engine::Size c = engine::ui::Widget::getContentSize();
    // Centres the stack in the button. In a fixed height of 100, a stack of 80 starts at 90; a 40
    // high icon is centred at 70 and, after margin 10, a 30 high label at 25, leaving 10 free at
    // each end.
    float top = (c.height + s.height) / 2;
    if (icon_) {
        const float h = icon_->getContentSize().height * icon_->getScaleY();
        icon_->setPosition(c.width / 2, top - h / 2);
        top -= h;
    }
    if (label_) {
        top -= textMargin_;
        const float h = label_->getContentSize().height * label_->getScaleY();
        label_->setPosition(c.width / 2, top - h / 2);
    }
}

void FlatButton::layoutHorizontally() {
    const engine::Size s = getInstinctSize();
    if (!fixedSize_) engine::ui::Widget::setContentSize(s);
    const engine::Size c = engine::ui::Widget::getContentSize();
    // With width 200 and contents 150 wide, the row starts at 25: a 40 wide icon is centred at 45
    // and, after margin 10, a 100 wide label at 125.
    float left = (c.width - s.width) / 2;
    if (icon_) {
        const float w = icon_->getContentSize().width * icon_->getScaleX();
        icon_->setPosition(left + w / 2, c.height / 2);
        left += w + textMargin_;
    }
    if (label_) {
        const float w = label_->getContentSize().width * label_->getScaleX();
        label_->setPosition(left + w / 2, c.height / 2);
    }
}

void FlatButton::doLayout() {
    if (!layoutDirty_) return;
    layoutDirty_ = false;  // cleared first: the size queries below must not lay out again
    if (textAlign_ == kHorizontal) layoutHorizontally();
    else layoutVertically();
    if (label_ && underline_) {
        // Earlier lines stay in the node until cleared, so an old underline would remain beside
        // the new one.
        underline_->clear();
        const engine::Vec2 p = label_->getPosition();
        const engine::Size size = label_->getContentSize();
        underline_->drawLine(engine::Vec2(p.x - size.width / 2, p.y - size.height / 2),
                             engine::Vec2(p.x + size.width / 2, p.y - size.height / 2),
                             engine::Color4F(label_->getTextColor()));
    }
    // Read only now, because the layout above may have resized the button to fit its contents.
    const engine::Size c = engine::ui::Widget::getContentSize();
    for (engine::Scale9Sprite* bg : {normalBg_, pressedBg_, disabledBg_}) {
        if (!bg) continue;
        bg->setContentSize(c);
        bg->setPosition(c.width / 2, c.height / 2);
    }
    if (colorLayer_) colorLayer_->setContentSize(c);
    // The positions were set afresh above, so the offset is added once per layout and does not
    // build up.
    if (!(iconOffset_ == engine::Vec2())) {
        if (icon_) icon_->setPosition(icon_->getPosition() + iconOffset_);
        if (label_) label_->setPosition(label_->getPosition() + iconOffset_);
    }
}

void FlatButton::forceLayout() {
    markDirty();
    doLayout();
}

const engine::Size& FlatButton::getContentSize() const {
    // The size depends on pending changes, so a const query may have to lay out first, hence the
    // cast.
    if (layoutDirty_) const_cast<FlatButton*>(this)->doLayout();
    return engine::ui::Widget::getContentSize();
}

void FlatButton::setContentSize(const engine::Size& size) {
    engine::ui::Widget::setContentSize(size);
    // A nonzero size fixes the button, and layouts then centre the contents in it instead of
    // fitting it to them. A zero size leaves the flag as it was.
    if (!(size == engine::Size())) fixedSize_ = true;
    markDirty();
}

void FlatButton::updateLayoutIfDirty() {
    // Runs before the base class so that it works with the final size.
    doLayout();
    engine::ui::Widget::updateLayoutIfDirty();
}

// [SECTION] Behaviour and looks

void FlatButton::setCallBack(std::function<void()> callback) {
    // The listener holds its own copy of the callback; the click sound plays even when that is
    // empty.
    addClickEventListener([callback](engine::Ref*) {
        Sounds::playEffect(Sounds::EffectType(0), false);
        if (callback) callback();
    });
}

void FlatButton::setSelected(bool selected) {
    if (selected == selected_) return;
    // Must be set before the call below, since the normal state would turn back to the pressed
    // look while the flag is still on.
    selected_ = selected;
    if (selected) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void FlatButton::enableAnimate() {
    auto pulse = [] {
        return std::vector<engine::FiniteTimeAction*>{engine::ScaleTo::create(0.15f, 1.2f),
                                                      engine::ScaleTo::create(0.15f, 0.95f),
                                                      engine::ScaleTo::create(0.03f, 1.0f)};
    };
    std::vector<engine::FiniteTimeAction*> parts{engine::DelayTime::create(0.5f)};
    for (int i = 0; i < 2; ++i) {
        // Each round gets new action objects, so the sequence never holds the same one twice. A
        // cycle lasts 0.5 + 2 x 0.33 + 1.5 = 2.66 seconds.
        for (engine::FiniteTimeAction* a : pulse()) parts.push_back(a);
    }
    parts.push_back(engine::DelayTime::create(1.5f));
    runAction(engine::RepeatForever::create(engine::Sequence::create(parts)));
}

// True when neither a pressed background, a click icon nor a colour layer can show the press,
// which leaves dimming the whole button.
bool FlatButton::fadeOnClick() const { return !pressedBg_ && clickIconName_.empty() && !colorLayer_; }

void FlatButton::onPressStateChangedToNormal() {
    // Keeps a selected button looking pressed when the finger lifts.
    if (selected_) {
        onPressStateChangedToPressed();
        return;
    }
    if (hasOwnPressedLook()) {
        if (icon_ && !clickIconName_.empty()) icon_->setSpriteFrame(iconName_);
        if (pressedBg_) {
            if (normalBg_) normalBg_->setVisible(true);
            pressedBg_->setVisible(false);
        }
    } else {
        // Undoes the dimming to 102 that the pressed state applies.
        setOpacity(255);
    }
    if (label_) {
        label_->setTextColor(textColor_);
        // An empty stored text leaves the label's string alone.
        if (!text_.empty()) label_->setString(text_);
    }
    if (colorLayer_) {
        colorLayer_->setColor(bgColor_.rgb());
        colorLayer_->setOpacity(bgColor_.a);
    }
    if (disabledBg_) {
        // Leaving the disabled state also comes through here, so its image has to give way to the
        // normal one.
        disabledBg_->setVisible(false);
        if (normalBg_) normalBg_->setVisible(true);
    }
}

void FlatButton::onPressStateChangedToPressed() {
    if (hasOwnPressedLook()) {
        if (icon_ && !clickIconName_.empty()) icon_->setSpriteFrame(clickIconName_);
        if (pressedBg_) {
            if (normalBg_) normalBg_->setVisible(false);
            pressedBg_->setVisible(true);
        }
    } else {
        setOpacity(102);
    }
    if (label_) {
        label_->setTextColor(clickTextColor_);
        // Without a click text the label keeps its string while pressed.
        if (!clickText_.empty()) label_->setString(clickText_);
    }
    if (colorLayer_) {
        colorLayer_->setColor(clickBgColor_.rgb());
        colorLayer_->setOpacity(clickBgColor_.a);
    }
    if (disabledBg_) {
        disabledBg_->setVisible(false);
        if (pressedBg_) pressedBg_->setVisible(true);
    }
}

void FlatButton::onPressStateChangedToDisabled() {
    // Without a disabled image the look stays as it was; with one, only the backgrounds change,
    // not the icon or label.
    if (!disabledBg_) return;
    disabledBg_->setVisible(true);
    if (normalBg_) normalBg_->setVisible(false);
    if (pressedBg_) pressedBg_->setVisible(false);
}

}  // namespace vantor
