// The puzzle engine and its records, in one include.
#pragma once

#include "model/Settings.h"
#include "model/CellVisitors.h"
#include "model/Difficulty.h"
#include "model/DigitSet.h"
#include "model/IVec2.h"
#include "model/NoteMap.h"
#include "model/Puzzle.h"
#include "model/PuzzleLoader.h"
#include "model/GameState.h"
#include "model/OptTo.h"
