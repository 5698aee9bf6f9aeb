// The three pages that explain the rules, led by the mascot: a page view with page dots, a back
// button (previous page, or close on the first) and a close button. Slides up from the bottom and
// hides the banner while it is open.
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "framework/DialogBase.h"
#include "framework/GoodPageView.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
namespace ui { class RichText; }
}  // namespace engine

// A tip bubble: a nine-slice of an arrow frame around a white label.
class Board : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    // text in size 24 wrapped at width (0: no wrapping) on the frame image with capInsets; the
    // bubble is the label's size plus 20 each way.
    bool init(const std::string& text, const std::string& image, const engine::Rect& capInsets, float width);
    engine::Label* getLabel() const { return label_; }
    engine::Scale9Sprite* getBackground() const { return bg_; }

private:
    engine::Scale9Sprite* bg_ = nullptr;
    engine::Label* label_ = nullptr;
};

// One page: the theme's picture, the mascot and the page's tips.
class HowToPlayView : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    // Page 0, 1 or 2 of the given size; any other page fails.
    bool init(int page, const engine::Size& size);
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getMascot() const { return mascot_; }
    engine::ui::RichText* getRichText() const { return richText_; }
    Board* getLastBoard() const { return board_; }
    // Page 0's text after its markup was turned into font tags.
    const std::string& getPageText() const { return text_; }

private:
    // A bubble at position with its label moved by labelDy.
    Board* addBoard(const std::string& key, const std::string& image, const engine::Rect& insets, float width,
                    const engine::Vec2& position, float labelDy);

    engine::Sprite* picture_ = nullptr;
    engine::Sprite* mascot_ = nullptr;
    engine::ui::RichText* richText_ = nullptr;
    Board* board_ = nullptr;
    std::string text_;
};

class HowToPlay : public vantor::DialogBase, public vantor::PageViewListener {
public:
    using vantor::DialogBase::init;
    // The layout, the page view of three pages in "page_view", the buttons; hides the banner.
    void makeContent() override;
    void showEnterAnimation(float delay) override;
    void showExitAnimation() override;
    // The dot of the current page turns blue, the others grey.
    void onPageChanged() override;
    vantor::GoodPageView* getPageView() const { return pageView_; }

private:
    // Shows the banner again when it was showing at opening, then closes.
    void close();

    vantor::GoodPageView* pageView_ = nullptr;
    bool bannerShowing_ = false;
};
