// Platform services: the bridge to the Java side, analytics routing, the banner space, the
// account-server requests, the anonymous account, the statistics reporter and the ads manager.
#pragma once

#include "services/AccountStore.h"
#include "services/AdManager.h"
#include "services/AdManagerHooks.h"
#include "services/AdProviderCallbacks.h"
#include "services/AdsSwitch.h"
#include "services/BannerSpace.h"
#include "services/GenUuid.h"
#include "services/NetworkUtils.h"
#include "services/Plumo.h"
#include "services/QVStats.h"
#include "services/UserBehavior.h"
#include "services/UserBehaviorStore.h"
#include "services/Stats.h"
#include "services/Sounds.h"
#include "services/StatsReporter.h"
#include "services/VantorAd.h"
#include "services/VantorAdDialog.h"
#include "services/ViewScale.h"
