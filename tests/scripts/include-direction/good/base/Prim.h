#pragma once
/* Commented out, so not an include:
#include "core/Engine.h"
*/
