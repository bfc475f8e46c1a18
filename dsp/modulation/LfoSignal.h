#pragma once

class LinearTable;

/** How an LFO turns its phases into its signal before the smoother: the waveform (0..7, as
    phaseToWaveform), inverted (1 - y), squared, read through the saturation table when
    there is one, and shifted. */
struct LfoSignalShape
{
    int waveform = 0;
    bool invert = false;
    bool squared = false;
    const LinearTable* saturation = nullptr;
    float shift = 0.0f;
};

/** In place over n phases (0..1): the LFO's signal in one pass, where the waveform, square,
    saturation and shift would each run over the block. Shape 3's exponential is a form
    that vectorises (within about 1e-7 of std::exp); every other step is phaseToWaveform's
    and the table's arithmetic. A waveform outside 0..7 leaves the phases, uninverted, for
    the square, saturation and shift. */
void shapeLfoSignal (float* data, int n, const LfoSignalShape& shape) noexcept;

/** shapeLfoSignal over the n phases of a steady run (PhaseRamp::steadyRun's start and
    increment), written to data as they are made: the same bits as the ramp's phases
    shaped in place. */
void shapeSteadyLfoSignal (float* data, int n, float start, float increment, const LfoSignalShape& shape) noexcept;
