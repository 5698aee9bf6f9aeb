// The app shell, home and menus: themes, the launch and its screens, the tab bar and small dialogs.
#pragma once

#include "screens/shell/AppDelegate.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/LaunchRecords.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/NavigationController.h"
#include "screens/shell/NightMaskHelper.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellHooks.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/ShellTheme.h"
#include "screens/shell/Skin.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/SplashScene.h"
#include "screens/shell/TabItem.h"
