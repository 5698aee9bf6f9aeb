// The bottom-sheet enter and exit animations.
#include "screens/shell/BottomSheet.h"

#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/DialogBase.h"

namespace bottom_sheet {

// Animates a dialog in and out by running actions on its nodes: on the way in the content and the
// dialog node move and fade separately, on the way out the dialog moves as a whole.
void enter(vantor::DialogBase* dialog, float delay) {
    if (engine::Node* content = dialog->content) {
        const float h = content->getContentSize().height;
        // Starting h lower makes the relative move end at the laid-out place: with h 600 and y 0,
        // it goes to -600 and back to 0.
        content->setPositionY(content->getPositionY() - h);
        content->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::MoveBy::create(0.15f, engine::Vec2(0, h))}));
    }
    dialog->setOpacity(0);
    dialog->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.15f, 102)}));
}

void exit(vantor::DialogBase* dialog) {
    const float h = dialog->getContentSize().height;
    dialog->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.2f, engine::Vec2(0, -h)), engine::RemoveSelf::create(true)}));
}

}  // namespace bottom_sheet
