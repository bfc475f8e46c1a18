#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_ResoEngine.h"

namespace
{
// The three-band-pass engine at its defaults (argument 0) and at its heaviest (1): sine
// LFOs, every modulatable parameter following a bus channel that jumps each block so that
// every ramp keeps moving, and the band table rebuilt for a range change in every block.
void resoEngine (benchmark::State& state)
{
    FilterEngineBenchRig<Filter_ResoEngine> rig;
    auto& p = rig.filterData.reso;
    const bool heaviest = state.range (0) == 1;

    if (heaviest)
    {
        p.reso.base = 1.0f;
        p.drive.base = 1.0f;
        p.spread.base = 1.0f;
        p.depth.base = 1.0f;
        p.envAmount.base = 1.0f;
        p.mode = 2;
        p.bipolar = true;
        p.wave = 0;
        rig.filterData.setParameter ("A2_w0", 0.0f);
        rig.filterData.setParameter ("A2_x0", 1.0f);

        for (auto* param : { &p.bp1, &p.reso, &p.drive, &p.spread, &p.smooth, &p.freeRate, &p.depth, &p.attack,
                             &p.release, &p.inGain, &p.envAmount })
            rig.modulate (*param, 0);
    }

    rig.timeBlocks (state, heaviest, [&p] (int) { p.rangeChanged = true; });
}
} // namespace

BENCHMARK (resoEngine)->Arg (0)->Arg (1);
