#include "bench/FilterEngineBenchRig.h"
#include "dsp/filter/Filter_XoverEngine.h"

namespace
{
// The crossover engine at its defaults (argument 0) and at its heaviest (1): drive on every
// band, half-wet mixes, every modulatable parameter following a bus channel that jumps each
// block, so the Haas delays glide sample by sample, the crossovers move every block and a
// band gate fades now and then.
void xoverEngine (benchmark::State& state)
{
    FilterEngineBenchRig<Filter_XoverEngine> rig;
    auto& xover = rig.filterData.xover;
    const bool heaviest = state.range (0) == 1;

    if (heaviest)
        for (auto& band : xover.bands)
        {
            band.drive.base = 1.0f;
            band.haas.base = 0.5f;
            band.mix.base = 0.5f;

            for (auto* param : { &band.drive, &band.pan, &band.level, &band.haas, &band.mix })
                rig.modulate (*param, 0);
        }

    rig.timeBlocks (state, heaviest, [&xover] (int block)
    {
        const bool odd = block % 2 != 0;
        xover.lowCross = odd ? 0.2f : 0.4f;
        xover.highCross = odd ? 0.9f : 0.7f;
        xover.bands[1].mute = block % 16 == 0;
    });
}
} // namespace

BENCHMARK (xoverEngine)->Arg (0)->Arg (1);
