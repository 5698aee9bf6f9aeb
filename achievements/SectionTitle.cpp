// The group title row of the achievement list.
#include "achievements/SectionTitle.h"

#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/AttributeValues.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/ShellTheme.h"

namespace {

// Builds a title row once in init and fills it per group in bindGroup, so a row can be bound again
// to another group. The mark and the line are optional, but a missing label makes init fail. The
// label gets its text and place in bindGroup, not in init.
constexpr float kMarkWidth = 30;

}  // namespace

bool SectionTitle::init() {
    if (!vantor::TableViewCell::init()) return false;
    const float width = vantor::visibleSize().width;
    setContentSize(engine::Size(width, 80));

    if (engine::Sprite* icon = vantor::spriteFromName("achv/icon_achievement_section.png")) {
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(36, 25);
        // The mark sits between x 36 and the name at x 72: a wider picture is scaled down to fit.
        const float w = icon->getContentSize().width;
        // A picture 45 wide is scaled by 30 / 45 and ends at x 66, leaving 6 before the name.
        if (w > kMarkWidth) icon->setScale(kMarkWidth / w);
        addChild(icon);
    }
    line_ = engine::DrawNode::create(2);
    if (line_) {
        line_->drawLine(engine::Vec2(36, 64), engine::Vec2(width - 36, 64),
                        engine::Color4F(shellThemeColor("commonLineColor")));
        addChild(line_);
    }
    label_ = vantor::makeLabel(this, "", 24, shellThemeColor("txtPrimary"));
    return label_ != nullptr;
}

void SectionTitle::bindGroup(CareerAchvGroup group) {
    // Set both ways, so a row that showed group 0 gets its line back.
    if (line_) line_->setVisible(group != kAchvFirstMove);
    if (!label_) return;
    label_->setString(getAchvGroupName(group));
    label_->setAnchorPoint(engine::Vec2(0, 0.5f));
    label_->setPosition(72, 25);
}
