// Platform services: the bridge to the Java side, analytics routing and the banner space.
#pragma once

#include "services/AdProviderCallbacks.h"
#include "services/AdsSwitch.h"
#include "services/BannerSpace.h"
#include "services/Plumo.h"
#include "services/Stats.h"
#include "services/StatsReporter.h"
#include "services/ViewScale.h"
