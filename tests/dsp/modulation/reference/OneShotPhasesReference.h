#pragma once

/** A one-shot ramp's phases as the step stage took them from the phase ramp's one-shot pass
    before they came in closed form: a running sum in double, held at end, each rounded to
    float. Returns the last phase. Tests hold oneShotPhases to it; a bench times the two side by side. */
double referenceOneShotPhases (double phase, double increment, double end, float* out, int numSamples) noexcept;
