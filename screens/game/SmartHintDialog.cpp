// The hint walkthrough's explanation panel.
#include "screens/game/SmartHintDialog.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/ui/RichText.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/FontHooks.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/Strings.h"
#include "model/IVec2.h"
#include "screens/game/Metrics.h"
#include "screens/shell/SkinManager.h"

namespace {

// A theme colour as the markup takes it; "" when missing or not a text.
std::string markupColor(const nlohmann::json& theme, const char* key) {
    // A colour stored as anything but a text, say a number or an array, counts as missing. The
    // is_string test comes first because get would throw on such a value.
    if (!theme.is_object()) return "";
    auto it = theme.find(key);
    return it != theme.end() && it->is_string() ? it->get<std::string>() : "";
}

// Looked up again on each call, so a page drawn after a skin change takes its colours from the new
// skin. The result is a reference into the skin; makeContent() copies it before adding to it.
const nlohmann::json& theme() { return SkinManager::shared()->getSkin()->json; }

}  // namespace

// The texts are stored before the base init because makePoints(), reached through makeContent(),
// counts them to place the dots; with the list still empty it would make none.
bool SmartHintDialog::init(const std::string& title, const std::vector<std::string>& texts) {
    texts_ = texts;
    if (!vantor::DialogBase::init(0)) return false;
    if (auto* label = vantor::findChildById<engine::Label>(content, "label_title")) label->setString(title);
    // Page 0 is drawn here, before SmartHintRenderer::apply() has set its callback, which is why
    // the renderer draws its own step 0. With no texts this call returns at once and the panel
    // stays without a text.
    showStep(0);
    return true;
}

// The height runs from the lower edge of the bottom row (y = 8) down to the safe area, less 16 and
// plus 40. With the board's edge at 400 and the safe area starting at 34 that is 400 - 34 - 16 +
// 40 = 390, so the layout gets "760, 390".
void SmartHintDialog::makeContent() {
    const float boardBottom = Metrics::shared()->getCellOrigin(IVec2(0, 8)).y;
    const float height = boardBottom - vantor::getSafeAreaRect().getMinY() - 16 + 40;
    // A copy, so that adding "size" leaves the skin's own JSON unchanged. A theme that is not an
    // object is replaced by an empty one, since a text key cannot be set on an array or a number.
    nlohmann::json params = theme().is_object() ? theme() : nlohmann::json::object();
    params["size"] = vantor::format("760, %.0f", height);
    content = vantor::makeNodeWithXml(nullptr, "layout/hint_dialog.xml", params);
    if (content) {
        // The title keeps its place under the panel's top edge whatever the panel's height.
        if (auto* title = vantor::findChildById(content, "label_title")) vantor::Align(title).topMargin(44);
        // A button missing from the layout leaves its pointer null, so showStep() tests both
        // before use.
        prevBtn_ = vantor::findChildById<vantor::FlatButton>(content, "btn_prev");
        nextBtn_ = vantor::findChildById<vantor::FlatButton>(content, "btn_next");
        if (prevBtn_) prevBtn_->setCallBack([this] { showPrev(); });
        if (nextBtn_) nextBtn_->setCallBack([this] { showNext(); });
    }
    makePoints();
    setOpacity(0);
}

// Dots stand 20 apart from (width - 20 * n) / 2. A panel 760 wide with 4 pages gives x = 340, 360,
// 380 and 400. No texts or no panel means no dots.
void SmartHintDialog::makePoints() {
    const int n = static_cast<int>(texts_.size());
    if (n == 0 || !content) return;
    const float width = content->getContentSize().width * content->getScaleX();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* dot = nullptr;
        // The dot comes from a loaded sprite sheet when its frame is there, otherwise from a
        // separate image of the same name.
        if (engine::SpriteFrameCache::shared().getSpriteFrameByName("hint/slide_dot_white.png"))
            dot = engine::Sprite::createWithSpriteFrameName("hint/slide_dot_white.png");
        else
            dot = engine::Sprite::create("hint/slide_dot_white.png");
        if (!dot) continue;
        content->addChild(dot);
        dot->setPosition((width - 20.0f * n) * 0.5f + 20.0f * i, 93);
        dots_.push_back(dot);
    }
}

// Plain text replacement: each opening tag becomes a font tag with the bold face and its theme
// colour, each closing tag the end of a font tag. Other markup in the text goes to the rich text
// parser unchanged. A colour missing from the theme leaves an empty colour attribute.
std::string SmartHintDialog::toMarkup(const std::string& text, const nlohmann::json& colours) {
    const std::string bold = defaultBoldFontName();
    std::string body = text;
    vantor::replaceAll(body, "<G>", vantor::format("<font face='%s' color='%s'>", bold,
                                                   markupColor(colours, "hintDialogGreenTxtColor")));
    vantor::replaceAll(body, "</G>", "</font>");
    vantor::replaceAll(body, "<B>", vantor::format("<font face='%s' color='%s'>", bold,
                                                   markupColor(colours, "hintDialogBlueTxtColor")));
    vantor::replaceAll(body, "</B>", "</font>");
    return vantor::format("<font color='%s'>", markupColor(colours, "hintDialogTxtColor")) + body + "</font>";
}

// An index outside the pages is ignored before anything changes. Otherwise the text node is
// rebuilt, then the buttons and dots are updated, and the report goes out last.
void SmartHintDialog::showStep(int page) {
    if (page < 0 || page >= getPageCount()) return;
    currentPage_ = page;
    if (textNode_) textNode_->removeFromParent();
    textNode_ = nullptr;
    engine::ui::RichTextDefaults defaults;
    defaults.fontSize = 28;
    defaults.fontFace = defaultFontName();
    textNode_ = engine::ui::RichText::createWithXML(toMarkup(texts_[page], theme()), defaults);
    if (textNode_ && content) {
        // Turns off sizing to the text, so that the 600 by 250 box set below holds and lines wrap
        // at its width.
        textNode_->ignoreContentAdaptWithSize(false);
        textNode_->setWrapMode(engine::ui::RichText::WrapMode::WRAP_PER_WORD);
        textNode_->setHorizontalAlignment(engine::ui::RichText::HorizontalAlignment::CENTER);
        textNode_->setContentSize(engine::Size(600, 250));
        textNode_->formatText();
        content->addChild(textNode_, 1);
        const float width = content->getContentSize().width;
        // Half the panel's width, 380 for 760; a panel that reports no width falls back to the
        // middle of the screen.
        textNode_->setPositionX((width > 0 ? width : vantor::visibleSize().width) / 2);
        vantor::Align(textNode_).topMargin(116);
    }
    // With 3 pages, page 2 is the last and its button reads "Apply". A single page is first and
    // last at once: no back button, and "Apply" from the start.
    const bool last = page == getPageCount() - 1;
    if (prevBtn_) prevBtn_->setVisible(page > 0);
    if (nextBtn_)
        if (auto* label = vantor::findChildById<engine::Label>(nextBtn_, "label_next"))
            label->setString(vantor::L_STR(last ? "Apply" : "Next"));
    const engine::Color4B on = vantor::getColor(theme(), "txtPrimary");
    const engine::Color4B off = vantor::getColor(theme(), "txtTertiary");
    for (size_t i = 0; i < dots_.size(); ++i) {
        const engine::Color4B c = static_cast<int>(i) == page ? on : off;
        dots_[i]->setColor(engine::Color3B(c.r, c.g, c.b));
    }
    // Sent after the panel is up to date, so a listener that asks for the current page or text
    // node gets the new ones.
    notifyCallback(page);
}

void SmartHintDialog::showPrev() {
    if (exiting_ || currentPage_ <= 0) return;
    showStep(currentPage_ - 1);
}

// On the last page nothing is redrawn and currentPage_ stays. With 3 pages, pressing on page 2
// reports 3, which the renderer passes to its technique as the committing step.
void SmartHintDialog::showNext() {
    if (exiting_) return;
    if (currentPage_ + 1 < getPageCount())
        showStep(currentPage_ + 1);
    else
        notifyCallback(currentPage_ + 1);
}

void SmartHintDialog::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (vantor::isBackKey(code)) event->stopPropagation();
}

// For a panel anchored at its middle this is the height of its top edge: y 200 and height 390 give
// 200 + 195 = 395, and moving down by 395 brings that edge to 0.
float SmartHintDialog::slideDistance() const {
    if (!content) return vantor::getSafeAreaRect().getMaxY();
    return content->getPositionY() + content->getAnchorPoint().y * content->getContentSize().height;
}

// The distance is measured at the resting place, before the panel is moved down, so that the slide
// up ends exactly where the layout put it.
void SmartHintDialog::showEnterAnimation(float) {
    if (!content) return;
    const float d = slideDistance();
    content->setPositionY(content->getPositionY() - d);
    content->runAction(engine::MoveBy::create(0.2f, engine::Vec2(0, d)));
}

// The flag is set first: a second call would start another slide and another removal. The slide
// takes 0.15 s and the fade 0.2 s, so the panel has finished moving when the dialog is removed.
void SmartHintDialog::showExitAnimation() {
    if (exiting_) return;
    exiting_ = true;
    const float d = slideDistance();
    if (content) content->runAction(engine::MoveBy::create(0.15f, engine::Vec2(0, -d)));
    runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create(true)}));
}
