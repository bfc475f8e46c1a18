// JUCE includes the VST 2.4 headers by these names; both are fst's header with our numbers.
#include "../../Vst24Numbers.h"
