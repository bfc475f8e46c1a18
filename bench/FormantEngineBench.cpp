#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_FormantEngine.h"

namespace
{
// The formant engine at its defaults (argument 0) and at its heaviest (1): every filter
// morphing, the LFO circling at its top rate, the longest glide, full resonance, and every
// modulatable parameter following a bus channel that jumps each block.
void formantEngine (benchmark::State& state)
{
    FilterEngineBenchRig<Filter_FormantEngine> rig;
    auto& formant = rig.filterData.formant;
    const bool heaviest = state.range (0) == 1;

    if (heaviest)
    {
        formant.lfoOn = true;
        formant.freeRate.base = 1.0f;
        formant.glide.base = 1.0f;
        formant.reso.base = 1.0f;

        for (auto& filter : formant.filters)
        {
            filter.morph = true;
            filter.morphPos.base = 0.5f;
            rig.modulate (filter.morphPos, 0);
        }

        for (auto* param : { &formant.x, &formant.y, &formant.freeRate, &formant.depth, &formant.reso,
                             &formant.glide, &formant.outLevel })
            rig.modulate (*param, 0);
    }

    rig.timeBlocks (state, heaviest);
}
} // namespace

BENCHMARK (formantEngine)->Arg (0)->Arg (1);
