// The ended events: the list with a finished and two expired events, the empty list, and the done
// dialog of a finished and of an expired event.
#include "daily_events/EventDoneDialog.h"
#include "daily_events/EventStatisView.h"
#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/DialogBase.h"
#include "screens/shell/SkinManager.h"
#include "tools/screens/ScreenProfile.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

using screens_tool::endedEvent;
using screens_tool::freshProfile;

// A scene of the theme's background with the list over its upper part.
engine::Scene* listScreen(bool withEvents) {
    freshProfile();
    if (withEvents) {
        endedEvent(1, 4);
        endedEvent(2, 4);
        endedEvent(3, 0);
    }
    engine::Scene* scene = engine::Scene::create();
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    scene->addChild(engine::LayerColor::create(vantor::getColor(theme, "bgColor")));
    auto* view = new EventStatisView();
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    if (!view->init(engine::Size(visible.width, visible.height - 200))) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    scene->addChild(view);
    return scene;
}

// The done dialog of event 1 or 2 over the list, opened from its cell in the first row.
engine::Scene* doneDialog(int id) {
    engine::Scene* scene = listScreen(true);
    if (!scene) return nullptr;
    SudokuEvent* e = EventStore::shared()->getEventById(id);
    engine::Director::shared().runWithScene(scene);
    screens_tool::settle(0.05f);
    return vantor::show<EventDoneDialog>(e, engine::Vec2(id == 1 ? 199 : 551, 1000)) ? scene : nullptr;
}

const screens_tool::ScreenRegistration kEndedEventScreens({
    {"event_list", "the ended events: a finished event, an expired one with four of nine pieces, one with none",
     [] { return listScreen(true); }, 0.3f},
    {"event_list_empty", "the ended events before any has ended", [] { return listScreen(false); }, 0.3f},
    {"event_done_finished", "the done dialog of a finished event: the whole photo, the light, the tick",
     [] { return doneDialog(1); }, 0.6f},
    {"event_done_expired", "the done dialog of an expired event with four pieces won: back and replay for 6 credits",
     [] { return doneDialog(2); }, 0.6f},
});

}  // namespace
