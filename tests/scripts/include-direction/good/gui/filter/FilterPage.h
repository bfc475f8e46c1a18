#pragma once
#include "gui/rack/RackUnit.h"
