// The UI framework (namespace vantor), in one include.
#pragma once

#include "framework/BaseDbHelper.h"
#include "framework/Language.h"
#include "framework/LocalizedImage.h"
#include "framework/Membuf.h"
#include "framework/Strings.h"
#include "framework/Dates.h"
#include "framework/Format.h"
#include "framework/SocialPlatform.h"
#include "framework/LayoutReader.h"
#include "framework/AttributeValues.h"
#include "framework/FontHooks.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneState.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
