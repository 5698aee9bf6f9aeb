// A cell of the ended-events list.
#include "daily_events/EventCell.h"

#include "daily_events/EventDoneDialog.h"
#include "daily_events/EventPhoto.h"
#include "daily_events/SudokuEvent.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/Dates.h"
#include "framework/DialogBase.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "screens/shell/ShellTheme.h"
#include "services/Sounds.h"

// Shows one event in a fixed-size cell and opens its done dialog on a tap. init builds the layout
// and keeps the stencil by counted reference, so each bindEvent can hand the same node to
// bindEventPhoto wherever it then sits in the tree. onTap works on the event bound last.
bool EventCell::init() {
    if (!engine::ui::Widget::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    vantor::makeNodeWithXml(this, "layout/event_stat_cell.xml", nlohmann::json());
    stencil_ = vantor::findChildById(this, "stencil");
    setTouchEnabled(true);
    addClickEventListener([this](engine::Ref*) { onTap(); });
    return true;
}

void EventCell::bindEvent(SudokuEvent* event) {
    // event_ keeps its earlier value here, which is why onTap tests visibility too.
    if (!event) {
        setVisible(false);
        return;
    }
    event_ = event;
    setVisible(true);
    auto* name = vantor::findChildById<engine::Label>(this, "name");
    auto* end = vantor::findChildById<engine::Label>(this, "endtime");
    const bool finished = event->isDone();
    if (name) name->setTextColor(shellThemeColor(finished ? "achievementTxtColorEventDone" : "achievementTxtColorEventExpir"));
    if (end) {
        end->setVisible(finished);
        if (finished) end->setString(vantor::formatDate(static_cast<int>(event->getEndTime())));
    }
    if (name) name->setString(event->name);
    // Must follow the name's setString, as its height counts: a name at y 100 and 40 high puts the
    // date at 100 - 40 - 15 = 45.
    if (name && end) end->setPositionY(name->getPositionY() - name->getContentSize().height - 15);
    bindEventPhoto(vantor::findChildById(this, "pic"), stencil_.get(), vantor::findChildById(this, "shadows"), event);
}

void EventCell::onTap() {
    Sounds::playEffect(Sounds::kEffectClick, false);
    if (!event_ || !isVisible()) return;
    engine::Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) size = engine::Director::shared().getVisibleSize();
    // The cell's centre in world coordinates is the point the dialog's photo shrinks towards on
    // exit.
    vantor::show<EventDoneDialog>(event_, convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}
