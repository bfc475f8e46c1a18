#pragma once
#include "core/Engine.h"
