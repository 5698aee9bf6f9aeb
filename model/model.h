// The puzzle engine and its records, in one include.
#pragma once

#include "model/Settings.h"
