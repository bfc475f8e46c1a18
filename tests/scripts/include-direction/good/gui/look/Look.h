#pragma once
#include "core/Engine.h"
#include "resources/icons/ButtonIconStreams.h"
