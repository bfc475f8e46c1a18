#pragma once

class LinearTable;
class PhaseRamp;
struct ClockedFinish;

/** How an LFO turns its phases into its signal before the smoother: the waveform (0..7, as
    phaseToWaveform), inverted (1 - y), squared, read through the saturation table when
    there is one, and shifted; then finished in the same pass when there is no smoother to
    run first (the level settled). */
struct LfoSignalShape
{
    int waveform = 0;
    bool invert = false;
    bool squared = false;
    const LinearTable* saturation = nullptr;
    float shift = 0.0f;
    const ClockedFinish* finish = nullptr;
    /** When not null, set to true when a steady run of a step shape is written with one
        step's value throughout (so a smoother after it takes held values), else left as it is. */
    bool* heldStep = nullptr;
};

/** In place over n phases (0..1): the LFO's signal in one pass, where the waveform, square,
    saturation and shift would each run over the block. Shape 3's exponential is a form
    that vectorises (within about 1e-7 of std::exp); every other step is phaseToWaveform's
    and the table's arithmetic. A waveform outside 0..7 leaves the phases, uninverted, for
    the square, saturation and shift. */
void shapeLfoSignal (float* data, int n, const LfoSignalShape& shape) noexcept;

/** shapeLfoSignal over the ramp's next n phases when they follow a steady rate
    (PhaseRamp::steadyRun), each written to data as it is made: the same bits as the phases
    process writes shaped in place, and the ramp moved on as process moves it. Otherwise
    returns false, leaving the ramp and data as they were. */
bool shapeSteadyLfoSignal (PhaseRamp& ramp, float* data, int n, const LfoSignalShape& shape) noexcept;
