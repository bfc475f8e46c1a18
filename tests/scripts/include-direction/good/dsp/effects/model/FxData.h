#pragma once
#include "base/Prim.h"
