// The explanation panel of a hint walkthrough: the technique's title, one text per page, back and
// forward ("Next", then "Apply") buttons and a row of page dots. It reports every page shown, and
// the page count when "Apply" is pressed; it never closes on its own.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/DialogBase.h"

namespace engine {
class Sprite;
namespace ui { class RichText; }
}  // namespace engine

class SmartHintDialog : public vantor::DialogBase {
public:
    SmartHintDialog() = default;
    ~SmartHintDialog() override = default;
    using vantor::DialogBase::init;

    // Builds the panel with the title and shows page 0. False when the base cannot be made.
    virtual bool init(const std::string& title, const std::vector<std::string>& texts);

    // The panel from "layout/hint_dialog.xml", sized to the room below the board.
    void makeContent() override;
    // The panel slides up from below the screen.
    void showEnterAnimation(float delay) override;
    // The panel slides down and the dialog goes; the buttons do nothing from then on.
    void showExitAnimation() override;
    // The back keys are swallowed and do nothing.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    // Shows a page and reports it.
    void showStep(int page);
    // One page back (nothing on the first page or while closing).
    void showPrev();
    // One page on, or on the last page the page count reported (nothing while closing).
    void showNext();

    // The markup a page text becomes: <G>/<B> as bold green/blue font tags, wrapped in the text colour.
    static std::string toMarkup(const std::string& text, const nlohmann::json& theme);

    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return static_cast<int>(texts_.size()); }
    const std::vector<std::string>& getTexts() const { return texts_; }
    engine::ui::RichText* getTextNode() const { return textNode_; }
    const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    bool isExiting() const { return exiting_; }

private:
    // One dot per page in a centred row.
    void makePoints();
    // How far the panel moves to leave the screen downwards.
    float slideDistance() const;

    std::vector<std::string> texts_;
    engine::ui::RichText* textNode_ = nullptr;
    vantor::FlatButton* prevBtn_ = nullptr;
    vantor::FlatButton* nextBtn_ = nullptr;
    std::vector<engine::Sprite*> dots_;
    int currentPage_ = -1;
    bool exiting_ = false;
};
