#pragma once
#include "gui/look/Look.h"
