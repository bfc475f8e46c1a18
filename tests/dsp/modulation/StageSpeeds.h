#pragma once

#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <string>
#include <utility>
#include <vector>

/** Step rates (steps per second) for a run of step stages, one per stage: a sweep, a jump
    between slow and fast, and noise from the seed given, each with its name. */
inline std::vector<std::pair<std::string, std::vector<float>>> stageSpeeds (int numStages, int noiseSeed)
{
    std::vector<float> sweep, steps;
    for (int k = 0; k < numStages; ++k)
    {
        sweep.push_back (34.0f + 30.0f * std::sin (0.37f * static_cast<float> (k)));
        steps.push_back (k % 8 == 0 ? 0.3f : 48.0f);
    }

    return { { "sweep", sweep }, { "steps", steps }, { "noise", KernelSignals::noise (numStages, noiseSeed, 2.0f, 64.0f) } };
}
