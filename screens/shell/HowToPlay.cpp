// The how-to-play pages, their tip bubbles and the dialog that holds them.
#include "screens/shell/HowToPlay.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/RichText.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/FontHooks.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "services/AdManager.h"
#include "screens/shell/BottomSheet.h"
#include "screens/shell/SkinManager.h"

namespace {

// Shows the rules in a dialog of three swiped pages. The dialog creates the page view, fills it
// with one view per page and listens for page changes to repaint the dots. A view places its
// picture, mascot, text and bubbles relative to a point near its top, with colours and pictures
// from the current theme. Bubbles size themselves to their text, so a view must create them before
// it can place things against them. An advertising banner that was showing is hidden on opening
// and brought back by close.
const char* const kDotOn = "hint/slide_dot_blue.png";
const char* const kDotOff = "hint/slide_dot_gray.png";

}  // namespace

// [SECTION] Board

bool Board::init(const std::string& text, const std::string& image, const engine::Rect& capInsets, float width) {
    if (!engine::ui::Widget::init()) return false;
    // The frame is looked up first, and a missing one gives an empty background, so the bubble
    // still appears with its text and size.
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(image))
        bg_ = engine::Scale9Sprite::createWithSpriteFrameName(image, capInsets);
    if (!bg_) {
        engine::log("Board: no sprite frame %s", image.c_str());
        bg_ = engine::Scale9Sprite::create();
    }
    addChild(bg_);
    label_ = vantor::makeLabel(bg_, text, 24, engine::Color4B(255, 255, 255, 255));
    if (!label_) return false;
    label_->setDimensions(width, 0);
    label_->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    // The label is measured after its wrapping width is set, because that decides its height. A
    // text of 200 by 30 gives a bubble of 220 by 50, which leaves 10 on each side.
    const engine::Size l = label_->getContentSize();
    const engine::Size size(l.width + 20, l.height + 20);
    bg_->setContentSize(size);
    bg_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    label_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setContentSize(size);
    return true;
}

// [SECTION] HowToPlayView

Board* HowToPlayView::addBoard(const std::string& key, const std::string& image, const engine::Rect& insets, float width,
                               const engine::Vec2& position, float labelDy) {
    Board* board = vantor::make<Board>(this, vantor::L_STR(key), image, insets, width);
    if (!board) return nullptr;
    board->setPosition(position);
    // The shift is applied on top of the centring done in Board::init. board_ keeps the bubble
    // added last, which on the first page is the column one.
    if (engine::Label* label = board->getLabel()) label->setPositionY(label->getPositionY() + labelDy);
    board_ = board;
    return board;
}

bool HowToPlayView::init(int page, const engine::Size& size) {
    // Pages count from 0 here but from 1 in the picture names, so page 2 loads the p3 files.
    if (page < 0 || page > 2) return false;
    if (!engine::ui::Widget::init()) return false;
    setContentSize(size);
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    const std::string skinName = vantor::getString(theme, "skinName");
    const std::string txt = vantor::getString(theme, "howToPlayTxtColor");
    const std::string yellow = vantor::getString(theme, "howToPlayYellowTxtColor");
    const std::string green = vantor::getString(theme, "howToPlayGreenTxtColor");
    const std::string blue = vantor::getString(theme, "howToPlayBlueTxtColor");

    // Offsets on the page start from this point, in the middle and 35 below the top: a view of 750
    // by 1000 gives 375, 965.
    engine::Vec2 p(size.width / 2, size.height - 35);
    // Stays 0 without a picture, and the text then moves up to 30 below the starting point.
    float pictureHeight = 0;
    picture_ = vantor::spriteFromName(vantor::format("res/%s/p%d_pic.png", skinName, page + 1));
    if (picture_) {
        picture_->setAnchorPoint(engine::Vec2(0.5f, 1));
        picture_->setPosition(p);
        addChild(picture_, -10);
        pictureHeight = picture_->getContentSize().height;
    } else {
        engine::log("HowToPlayView: no picture for page %d of theme %s", page + 1, skinName.c_str());
    }
    mascot_ = vantor::spriteFromName(vantor::format("how_to_play/p%d_mr_quillo.png", page + 1));
    if (mascot_) addChild(mascot_, -1);

    if (page == 0) {
        text_ = vantor::L_STR("HOW_TO_PLAY_TIPS1");
        const std::string bold = defaultBoldFontName();
        const std::pair<const char*, const std::string*> tags[] = {{"Y", &yellow}, {"G", &green}, {"B", &blue}};
        for (const auto& [tag, colour] : tags) {
            // The short colour tags must become font tags before the rich text is made from the
            // string. With #FFCC00 as the yellow, "<Y>row</Y>" turns into a bold font tag of that
            // colour around "row".
            vantor::replaceAll(text_, std::string("<") + tag + ">",
                               vantor::format("<font face='%s' color='", bold) + *colour + "'>");
            vantor::replaceAll(text_, std::string("</") + tag + ">", "</font>");
        }
        richText_ = vantor::makeRichText(this, text_, defaultFontName(), 26, txt);
        if (richText_) {
            richText_->setHorizontalAlignment(engine::ui::RichText::HorizontalAlignment::LEFT);
            richText_->setContentSize(engine::Size(690, 360));
            richText_->setAnchorPoint(engine::Vec2(0.5f, 1));
            richText_->setPosition(engine::Vec2(size.width / 2, p.y - pictureHeight - 30));
            richText_->setLocalZOrder(1);
        }
        const engine::Rect insets(35, 18, 2, 2);
        addBoard("HOW_TO_PLAY_BLOCK", "how_to_play/label_with_arrow_blue.png", insets, 0, p + engine::Vec2(-200, -485), 5);
        addBoard("HOW_TO_PLAY_ROW", "how_to_play/label_with_arrow_orange.png", insets, 0, p + engine::Vec2(-100, -145), 5);
        addBoard("HOW_TO_PLAY_COL", "how_to_play/label_with_arrow_green.png", insets, 0, p + engine::Vec2(125, -390), 5);
        if (mascot_) {
            mascot_->setPosition(p + engine::Vec2(165, 8));
            // Below the picture's -10, so on this page the mascot stands behind the picture; the
            // other pages leave it at -1, in front of it.
            mascot_->setLocalZOrder(-20);
        }
        return true;
    }
    const bool second = page == 1;
    Board* board = addBoard(second ? "HOW_TO_PLAY_TIPS2" : "HOW_TO_PLAY_TIPS3", "how_to_play/label_with_arrow_blue_up.png",
                            second ? engine::Rect(50, 20, 2, 2) : engine::Rect(20, 20, 2, 2), second ? 480 : 440,
                            p + (second ? engine::Vec2(50, -390) : engine::Vec2(-60, -900)), -5);
    if (board && mascot_) {
        const engine::Vec2 b = board->getPosition();
        const engine::Size s = board->getContentSize();
        // The mascot sits on the bubble's top edge, 125 in from its left end on the second page
        // and from its right end on the third. It uses the measured size, so it follows a longer
        // or shorter translation.
        mascot_->setPosition(second ? engine::Vec2(b.x + 125 - s.width / 2, b.y + s.height / 2)
                                    : engine::Vec2(b.x + s.width / 2 - 125, b.y + s.height / 2));
    }
    return true;
}

// [SECTION] HowToPlay

void HowToPlay::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/setting_how_to_play.xml");
    if (!content) {
        engine::log("HowToPlay: layout/setting_how_to_play.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    engine::Node* holder = vantor::findChildById(content, "page_view");
    // Without the named holder the pages go straight into the content, which then also gives them
    // their size.
    if (!holder) holder = content;
    pageView_ = vantor::GoodPageView::create();
    if (pageView_) {
        const engine::Size size = holder->getContentSize();
        pageView_->setAnchorPoint(engine::Vec2(0, 0));
        pageView_->setContentSize(size);
        pageView_->listener = this;
        holder->addChild(pageView_);
        // Pages are added in order, so the page view's index is also the page number that the dots
        // and the back button use.
        for (int page = 0; page < 3; ++page) vantor::make<HowToPlayView>(pageView_, page, size);
    }
    if (auto* back = vantor::findChildById<vantor::FlatButton>(content, "btn_back"))
        back->setCallBack([this] {
            // Steps back one page, and closes the dialog from the first.
            if (pageView_ && pageView_->getCurrentPageIndex() > 0)
                pageView_->scrollToPage(pageView_->getCurrentPageIndex() - 1);
            else
                close();
        });
    if (auto* closeBtn = vantor::findChildById<vantor::FlatButton>(content, "btn_close")) closeBtn->setCallBack([this] { close(); });
    // Called once by hand so that the dots match the first page before any swipe; it needs content
    // and pageView_ to be set.
    onPageChanged();
    // Remembered before hiding, so that close does not bring up a banner that was not there
    // before.
    bannerShowing_ = AdManager::shared()->isBannerShowing();
    if (bannerShowing_) AdManager::shared()->hideBanner();
}

void HowToPlay::close() {
    if (bannerShowing_) AdManager::shared()->showBanner();
    dismiss();
}

void HowToPlay::onPageChanged() {
    engine::Node* slide = vantor::findChildById(content, "slide");
    if (!slide || !pageView_) return;
    const int current = pageView_->getCurrentPageIndex();
    int index = 0;
    for (engine::Node* child : slide->getChildren())
        if (auto* dot = dynamic_cast<engine::Sprite*>(child)) {
            // The counter advances for sprites alone, so other children of the strip do not shift
            // the dots: with page 1 current, the second sprite lights up. A frame that is not
            // loaded leaves its dot unchanged.
            const char* frame = index++ == current ? kDotOn : kDotOff;
            if (engine::SpriteFrameCache::shared().getSpriteFrameByName(frame)) dot->setSpriteFrame(frame);
        }
}

void HowToPlay::showEnterAnimation(float delay) { bottom_sheet::enter(this, delay); }

void HowToPlay::showExitAnimation() { bottom_sheet::exit(this); }
