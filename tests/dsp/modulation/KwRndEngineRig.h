#pragma once

#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

/** Random unit 0 alone in the rack (writing bus channel 8), drawing from a set sequence. */
struct KwRndEngineRig : ModRackRig
{
    static constexpr int randomChannel = 8;

    explicit KwRndEngineRig (double rate) : ModRackRig (rate, 512)
    {
        setRack ({ 8 });
        dynamic_cast<KwRndEngine&> (*host.findEngine (8)).setSeed (7);
    }

    void setRandom (const juce::String& key, float value) { modData.setRndParameter ("M_B0_" + key, value); }
    RndUnitRecord& record() { return modData.rndUnits[0]; }
};
