// The game screen: the board's geometry, the cell view, the play screen, the hint walkthroughs,
// the new-game menu, the diamond counter with its reward dialog and flight, and the start-up hooks.
#pragma once

#include "screens/game/CellSprite.h"
#include "screens/game/CoinHud.h"
#include "screens/game/CollectReward.h"
#include "screens/game/CollectionAnimation.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameFail.h"
#include "screens/game/GameFreeHintDialog.h"
#include "screens/game/GameGuide.h"
#include "screens/game/GameHooks.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameSpareDialogs.h"
#include "screens/game/GameWin.h"
#include "screens/game/HintWalkthroughs.h"
#include "screens/game/Metrics.h"
#include "screens/game/SmartHintDialog.h"
#include "screens/game/SmartHintRenderer.h"
#include "screens/game/WayBack.h"
