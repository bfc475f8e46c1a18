#pragma once
#include "tests/support/ProbeRig.h"
