// The campaign dialog's layout and its buttons.
#include "services/VantorAdDialog.h"

#include "engine/base/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "framework/FlatButton.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "services/Plumo.h"

namespace vantor {
namespace {

// Builds a campaign's dialog and handles its buttons. init first moves the campaign into the
// members, because makeContent reads them to lay out the text and one button per action, and then
// checks that a background was made. A button press opens its link if allowed, reports the click
// and closes the dialog.
constexpr float kWidth = 540;
constexpr float kTextWidth = 428;
constexpr float kTitleTop = 44;
constexpr float kTextTop = 108;
constexpr float kTextToButtons = 44;
constexpr float kButtonRow = 90;
const engine::Color4B kTextColor(51, 51, 51, 255);
const engine::Color4B kLinkColor(0, 125, 255, 255);
const engine::Color4F kLineColor(engine::Color4B(178, 178, 178, 255));

}  // namespace

bool isOpenableCampaignLink(const std::string& link) {
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}

bool VantorAdDialog::init(CampaignInfo campaign) {
    id = campaign.id;
    title = std::move(campaign.title);
    description = std::move(campaign.description);
    actions = std::move(campaign.actions);
    // Its buttons are the only way out of the dialog: without them, or without its background,
    // it would hold the screen for good.
    if (actions.empty()) {
        engine::log("campaign %d cannot be shown (no actions)", id);
        return false;
    }
    if (!DialogBase::init(0)) return false;
    // makeContent returns without setting content when the background frame is missing, and this
    // is where that shows.
    if (!content) {
        engine::log("campaign %d cannot be shown (no dialog/bg.png)", id);
        return false;
    }
    // Sent only after both checks have passed, so a campaign that was not shown is not counted as
    // one.
    sendCampaignEvent(id, "ad_show");
    return true;
}

void VantorAdDialog::makeContent() {
    auto* bg = engine::Scale9Sprite::createWithSpriteFrameName("dialog/bg.png", engine::Rect(35, 35, 2, 2));
    if (!bg) return;
    content = bg;

    engine::Label* titleLabel = makeBoldLabel(bg, title, 32, kTextColor);
    engine::Label* text = makeLabel(bg, description, 24, kTextColor);
    float textHeight = 0;
    if (text) {
        text->setAlignment(engine::TextHAlignment::CENTER);
        // The width limit must be set before the height is read, since wrapping into more lines
        // makes the label taller.
        text->setMaxLineWidth(kTextWidth);
        textHeight = text->getContentSize().height * text->getScaleY();
    }
    // The dialog grows with its text: a text 60 high gives 60 + 108 + 44 + 90 = 302. The size is
    // set before the labels are aligned because their top margins depend on it.
    const float height = textHeight + kTextTop + kTextToButtons + kButtonRow;
    bg->setContentSize(engine::Size(kWidth, height));
    engine::Size visible = engine::Director::shared().getVisibleSize();
    bg->setPosition(visible.width / 2, visible.height / 2);
    if (titleLabel) {
        titleLabel->setPositionX(kWidth / 2);
        Align(titleLabel).topMargin(kTitleTop);
    }
    if (text) {
        text->setPositionX(kWidth / 2);
        Align(text).topMargin(kTextTop);
    }

    auto* lines = engine::DrawNode::create(2);
    bg->addChild(lines);
    lines->drawLine(engine::Vec2(0, kButtonRow), engine::Vec2(kWidth, kButtonRow), kLineColor);

    const size_t n = actions.size();
    // init refuses an empty list, but the inherited init overloads do not check it; this keeps the
    // division below from dividing by zero.
    if (n == 0) return;
    // The buttons share the width equally: three get 180 each, with centres at 90, 270 and 450 and
    // dividers at 180 and 360.
    const float buttonWidth = kWidth / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        auto* button = make<FlatButton>(bg);
        if (!button) continue;
        button->setText(actions[i].name, 28);
        button->setTextColor(kLinkColor);
        button->setContentSize(engine::Size(buttonWidth, kButtonRow));
        button->setPosition((static_cast<float>(i) + 0.5f) * buttonWidth, kButtonRow / 2);
        // The callback keeps its own copy of the link, so it does not depend on the actions vector
        // or the loop index.
        std::string link = actions[i].link;
        button->setCallBack([this, link] {
            // An empty link makes a plain close button: nothing is opened and no click is
            // reported. A refused link reports no click either, but still closes the dialog.
            if (!link.empty()) {
                if (isOpenableCampaignLink(link)) {
                    plumo::openLink(link);
                    sendCampaignEvent(id, "ad_click");
                } else {
                    engine::log("campaign %d: link refused, only http and https are opened", id);
                }
            }
            // Comes last because the code above still uses the dialog's id.
            dismiss();
        });
        if (i + 1 < n) {
            float x = static_cast<float>(i + 1) * buttonWidth;
            lines->drawLine(engine::Vec2(x, 0), engine::Vec2(x, kButtonRow), kLineColor);
        }
    }
}

}  // namespace vantor
