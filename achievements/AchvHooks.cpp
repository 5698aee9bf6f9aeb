// The achievement screens' layout kind "Progress" and page 0 of the Me screen.
#include "achievements/AchvHooks.h"

#include "achievements/AchievementView.h"
#include "achievements/AchvProgress.h"
#include "framework/AttributeValues.h"
#include "framework/CustomNodeMaker.h"
#include "screens/shell/ShellLinks.h"

void registerAchvHooks() {
    vantor::registerCustomNodeKind("Progress", [](const nlohmann::json& d) -> engine::Node* {
        return vantor::create<AchvProgress>(vantor::getInt(d, "count"), vantor::getInt(d, "total"), vantor::getSize(d, "size"));
    });
    // The other pages stay with whoever built them before (an empty node when nobody does).
    ShellLinks& links = shellLinks();
    links.makeMePage = [others = links.makeMePage](int page, const engine::Size& size) -> engine::Node* {
        if (page == 0) {
            AchievementView* view = vantor::create<AchievementView>(size);
            if (view) view->setGuideOnEnter(true);
            return view;
        }
        if (others) return others(page, size);
        return engine::Node::create();
    };
}
