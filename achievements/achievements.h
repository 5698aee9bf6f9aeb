// The achievements: the catalogue, the saved states with their arrival checks and claim, the toast.
#pragma once

#include "achievements/AchvHelper.h"
#include "achievements/AchvHooks.h"
#include "achievements/CareerAchvItem.h"
#include "achievements/NewAchvToast.h"
