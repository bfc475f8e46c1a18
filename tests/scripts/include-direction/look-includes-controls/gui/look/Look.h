#pragma once
#include "gui/controls/Knob.h"
