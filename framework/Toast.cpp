// The toast.
#include "framework/Toast.h"

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/Labels.h"

namespace vantor {

// Builds a toast and hands it to the running scene, after which its own action sequence ends its
// life. Until autorelease the toast belongs to this function, so a failed init is answered with a
// plain delete.
void Toast::show(const std::string& text) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return;
    auto* toast = new Toast();
    if (!toast->init(text)) {
        delete toast;
        return;
    }
    scene->addChild(toast);
    toast->autorelease();
    toast->setLocalZOrder(1000);
}

bool Toast::init(const std::string& text) {
    if (!engine::Node::init()) return false;
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName("toast_bg.png")) return false;
    auto* bg = engine::Scale9Sprite::createWithSpriteFrameName("toast_bg.png", engine::Rect(12, 12, 8, 12));
    if (!bg) return false;
    addChild(bg);
    engine::Label* label = makeLabel(bg, text, 32, engine::Color4B(255, 255, 255, 255));
    if (!label) return false;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // The scaled width decides whether the text wraps. Wrapping must come before the size is read
    // below, so that the background is fitted to the wrapped text.
    if (label->getContentSize().width * label->getScaleX() > 400) label->setDimensions(400, 0);
    const engine::Size labelSize = label->getContentSize();
    // The padding is 60 on the left and right and 20 above and below: a 400 by 80 label gets a 520
    // by 120 background.
    bg->setContentSize(engine::Size(labelSize.width + 120, labelSize.height + 40));
    const engine::Size visible = visibleSize();
    bg->setPosition(visible.width / 2, visible.height / 4);
    engine::Size bgSize = bg->getContentSize();
    if (bgSize == engine::Size()) bgSize = visible;
    label->setPosition(bgSize.width / 2, bgSize.height / 2);

    // The fades run on this node, so it and the background must both pass their opacity on for the
    // text to fade too.
    setCascadeOpacityEnabled(true);
    bg->setCascadeOpacityEnabled(true);
    setOpacity(0);
    // The steps take 0.2 + 1.0 + 0.2 = 1.4 seconds before the node removes itself.
    runAction(engine::Sequence::create({engine::FadeIn::create(0.2f), engine::DelayTime::create(1.0f),
                                        engine::FadeOut::create(0.2f), engine::RemoveSelf::create(true)}));
    return true;
}

}  // namespace vantor
