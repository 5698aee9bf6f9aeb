// The scene stack and scene changes, and the list, calendar, scroll, page and text widgets.
#pragma once

#include "framework/SceneState.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "framework/TableViewDataSource.h"
#include "framework/TableViewLayout.h"
#include "framework/TransitionSlides.h"
#include "framework/TransitionCustom.h"
#include "framework/SceneReplace.h"
#include "framework/TableView.h"
#include "framework/TableViewCell.h"
#include "framework/TableViewRow.h"
#include "framework/EmbedScrollView.h"
#include "framework/GoodPageView.h"
#include "framework/Padding.h"
#include "framework/RecyclePageView.h"
#include "framework/TextField.h"
