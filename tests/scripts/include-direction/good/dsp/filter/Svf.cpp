#include "Svf.h"
