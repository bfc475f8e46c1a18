#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_ResonatorEngine.h"

namespace
{
// The resonator engine at its defaults (argument 0) and at its heaviest (1): the band-pass
// input filter on, the longest decay, and every modulatable parameter following a bus
// channel that jumps each block, so the notes, the input filter and every ramp keep moving.
void resonatorEngine (benchmark::State& state)
{
    FilterEngineBenchRig<Filter_ResonatorEngine> rig;
    auto& settings = rig.filterData.resonator;
    const bool heaviest = state.range (0) == 1;

    if (heaviest)
    {
        settings.inFilterOn = true;
        settings.inFilterType = 2;
        settings.inFilterCutoff.base = 0.5f;
        settings.decay.base = 1.0f;
        settings.colour.base = 0.5f;

        for (auto& resonator : settings.resonators)
            for (auto* param : { &resonator.note, &resonator.fine, &resonator.pan, &resonator.level })
                rig.modulate (*param, 0);

        for (auto* param : { &settings.inFilterCutoff, &settings.decay, &settings.colour, &settings.outLevel })
            rig.modulate (*param, 0);
    }

    rig.timeBlocks (state, heaviest);
}
} // namespace

BENCHMARK (resonatorEngine)->Arg (0)->Arg (1);
