#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_DualEngine.h"

namespace
{
// The dual engine at its defaults (argument 0) and at its heaviest: both filters in
// parallel, ladders (1) or state-variable filters (2), resonance and drive up, and every
// modulatable parameter following a bus channel that jumps each block so that every ramp
// and the drive's gains keep moving.
void dualEngine (benchmark::State& state)
{
    FilterEngineBenchRig<Filter_DualEngine> rig;
    auto& dual = rig.filterData.dual;
    const int setting = static_cast<int> (state.range (0));

    if (setting > 0)
    {
        dual.routing = 1;

        for (auto& filter : dual.filters)
        {
            filter.kind = setting == 1 ? 1 : 0;
            filter.ladderMode = 1;
            filter.cutoff.base = 0.5f;
            filter.reso.base = 1.0f;
            filter.drive.base = 1.0f;
            filter.morph.base = 0.3f;

            for (auto* param : { &filter.cutoff, &filter.reso, &filter.morph, &filter.drive })
                rig.modulate (*param, 0);
        }

        for (auto* param : { &dual.octaveOffset, &dual.smoothing, &dual.shift })
            rig.modulate (*param, 0);
    }

    state.SetLabel (setting == 0 ? "default" : (setting == 1 ? "heaviest, ladders" : "heaviest, state-variable"));
    float busValue = 0.0f;

    for (auto _ : state)
    {
        if (setting > 0)
        {
            busValue = busValue > 0.0f ? -0.5f : 0.5f;
            rig.setBus (0, busValue);
        }

        rig.processBlock();
    }

    reportRealtime (state);
}
} // namespace

BENCHMARK (dualEngine)->Arg (0)->Arg (1)->Arg (2);
