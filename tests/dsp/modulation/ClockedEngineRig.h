#pragma once

#include "base/FieldSpec.h"
#include "dsp/modulation/KwClockedModEngine.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <vector>

/** Helpers for the tests of the clocked engines (step and gate sequencers, shaper, 2-D LFO)
    on a ModRackRig. */
namespace ClockedEngineRig
{
/** The key prefix of a unit ("M_E0_", "M_G1_" ...): its kind's letter, A.. in the order of
    the unit indexes, and its number within the kind. */
inline juce::String prefixOf (int unit)
{
    const char letter = static_cast<char> ('A' + static_cast<int> (ModChannelLayout::kindOf (unit)));
    return "M_" + FieldTrees::stemOf (letter) + juce::String (ModChannelLayout::instanceOf (unit)) + "_";
}

/** Sets any unit key ("M_E0_l3", "M_G1_k0" ...) as the modulation tree would. */
inline void setKey (ModRackRig& rig, const juce::String& key, float value)
{
    juce::ValueTree tree ("modmain");
    tree.setProperty (key, value, nullptr);
    rig.modData.valueTreePropertyChanged (tree, juce::Identifier (key));
}

/** Runs one block so that the engines take their rates and levels, then resets the rack:
    every engine starts again from phase 0 with its ramps at their targets, so sample i of
    what follows has the phase (i + 1) x increment. */
inline void startClean (ModRackRig& rig, int blockSize = 512)
{
    rig.run (blockSize);
    rig.host.reset();
}

/** Runs blocks of blockSize until `total` samples have passed and returns those samples of
    each channel asked for. */
inline std::vector<std::vector<float>> capture (ModRackRig& rig, std::initializer_list<int> channels, int total,
                                                int blockSize = 500)
{
    std::vector<std::vector<float>> out (channels.size());

    for (int done = 0; done < total; done += blockSize)
    {
        const int n = juce::jmin (blockSize, total - done);
        rig.run (n);

        size_t k = 0;
        for (int channel : channels)
        {
            out[k].insert (out[k].end(), rig.channel (channel), rig.channel (channel) + n);
            ++k;
        }
    }

    return out;
}

inline std::vector<float> capture (ModRackRig& rig, int channel, int total, int blockSize = 500)
{
    return capture (rig, { channel }, total, blockSize)[0];
}

/** Samples of an engine's channels beside the phase each sample was computed from. */
struct PhaseTrace
{
    std::vector<double> phase;
    std::vector<std::vector<float>> channels;
};

/** Like capture, for an engine whose rate does not glide: beside each sample, the phase it
    was computed from, counted on from the engine's phase before each block as its phase
    ramp does it (in double, rounded to float), so the two agree to the bit. */
inline PhaseTrace tracePhases (ModRackRig& rig, int unit, std::initializer_list<int> channels, int total,
                               int blockSize = 512)
{
    const auto* engine = dynamic_cast<const KwClockedModEngine*> (rig.host.findEngine (unit));
    PhaseTrace trace;
    trace.channels.resize (channels.size());

    for (int done = 0; done < total; done += blockSize)
    {
        const int n = juce::jmin (blockSize, total - done);
        const auto& ramp = engine->getPhaseRamp();
        const auto increment = static_cast<double> (ramp.rateRamp.getTargetValue());
        const double start = ramp.phase;

        for (int i = 0; i < n; ++i)
        {
            const double phase = start + (i + 1) * increment;
            trace.phase.push_back (static_cast<float> (phase - std::floor (phase)));
        }

        const auto block = capture (rig, channels, n, n);
        for (size_t k = 0; k < block.size(); ++k)
            trace.channels[k].insert (trace.channels[k].end(), block[k].begin(), block[k].end());
    }

    return trace;
}
} // namespace ClockedEngineRig
