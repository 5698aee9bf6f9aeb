// The night masks.
#include "screens/shell/NightMaskHelper.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/ShellTheme.h"

// Darkens a node by adding a mask as its child, either a flat rectangle in a theme colour or a
// picture. The rectangle version adds another mask on each call, while the picture version finds
// its earlier one by name and stops. A null node or a mask that cannot be created changes nothing.
void NightMaskHelper::makeMaskWithRect(engine::Node* node, const engine::Size& size, const engine::Vec2& position) {
    if (!node) return;
    engine::LayerColor* mask = engine::LayerColor::create(shellThemeColor("nightMaskColor"), size.width, size.height);
    if (!mask) return;
    mask->setPosition(position);
    node->addChild(mask, 9999);
}

void NightMaskHelper::makeMaskWithNode(engine::Node* node, const std::string& image) {
    if (!node || vantor::findChildById<engine::Sprite>(node, "_mask")) return;
    engine::Sprite* mask = vantor::spriteFromName(image);
    if (!mask) return;
    engine::Size area = node->getContentSize();
    // One side of zero is enough to fall back: an area of 0 by 300 is centred by the visible size.
    if (area.width <= 0 || area.height <= 0) area = engine::Director::shared().getVisibleSize();
    mask->setPosition(area.width / 2, area.height / 2);
    // The check at the top searches for this name, so both must change together.
    mask->setName("_mask");
    node->addChild(mask);
}

void NightMaskHelper::makeMask(engine::Node*, MaskType) {}

void NightMaskHelper::makeMaskWithCircle(engine::Node*, int) {}
