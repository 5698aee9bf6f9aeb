// The achievements: the catalogue, the saved states with their arrival checks and claim, the
// achievement list with its tiles and progress bars, the toast and the achievement dialog.
#pragma once

#include "achievements/AchievementCell.h"
#include "achievements/AchievementDialog.h"
#include "achievements/AchievementView.h"
#include "achievements/AchvHelper.h"
#include "achievements/AchvHooks.h"
#include "achievements/AchvProgress.h"
#include "achievements/AchvToastItem.h"
#include "achievements/CareerAchvItem.h"
#include "achievements/NewAchvToast.h"
#include "achievements/SectionTitle.h"
