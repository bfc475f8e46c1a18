#include "core/KWCorvelAudioProcessor.h"
#include "dsp/modulation/KwRndEngine.h"
#include "tests/support/FakePlayHead.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

// The host's tempo is cleaned where it enters (TransportGuard), but a clocked unit must not
// depend on that alone: a tempo without a number that reaches its data some other way leaves
// no rate, phase or smoothed value without one, and once the tempo is good again the unit
// runs as if nothing had happened.
namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;
constexpr int faultStart = 20, faultBlocks = 4, settleBlocks = 8, totalBlocks = 80;

void setFilterType (KWCorvelAudioProcessor& processor, float type)
{
    auto* parameter = processor.state.getParameter ("A0_e0");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (type));
}

/** A synced unit of the modulation rack on the state-variable cutoff. */
std::function<void (KWCorvelAudioProcessor&)> syncedUnit (int unit, const char* prefix)
{
    return [unit, prefix] (KWCorvelAudioProcessor& processor) {
        const juce::String key (prefix);
        processor.modmain.setProperty (key + "h0", 1, nullptr);
        processor.modmain.setProperty (key + "j0", 9.0, nullptr);
        // Step values and gate cells that differ from step to step.
        for (int i = 0; i < 16; ++i)
            processor.modmain.setProperty (key + (i < 10 ? "l" + juce::String (i) : "m" + juce::String (i - 10)),
                                           (i % 3) * 0.45, nullptr);
        processor.modmain.setProperty ("M_Z0_b0", "MOD:" + juce::String (unit + 1) + "0", nullptr);
        processor.filtermain.setProperty ("A1_a1", unit + 1, nullptr);
        processor.filtermain.setProperty ("A1_a2", 0.5, nullptr);
    };
}

struct Kind
{
    const char* name;
    std::function<void (KWCorvelAudioProcessor&)> setUp;
    int busChannel; // the unit's channel, or -1 for a filter engine's own LFO
    bool drawsValues = false; // its values may differ after a fault; when it draws them may not
};

const Kind kinds[] {
    { "LFO", syncedUnit (0, "M_A0_"), 0 },
    { "random", syncedUnit (8, "M_B0_"), 8, true },
    { "step sequencer", syncedUnit (24, "M_E0_"), 24 },
    { "shaper", syncedUnit (28, "M_F0_"), 28 },
    { "2-D LFO", syncedUnit (32, "M_G0_"), 32 },
    { "gate sequencer", syncedUnit (48, "M_I0_"), 48 },
    { "band-pass LFO", [] (KWCorvelAudioProcessor& processor) {
         setFilterType (processor, 1.0f);
         processor.filtermain.setProperty ("A2_h0", 1, nullptr);
         processor.filtermain.setProperty ("A2_j0", 5.0, nullptr);
         processor.filtermain.setProperty ("A2_p0", 1.0, nullptr);
     }, -1 },
    { "formant LFO", [] (KWCorvelAudioProcessor& processor) {
         setFilterType (processor, 4.0f);
         processor.filtermain.setProperty ("A5_v0", 1, nullptr);
         processor.filtermain.setProperty ("A5_w0", 1, nullptr);
         processor.filtermain.setProperty ("A5_l0", 5.0, nullptr);
         processor.filtermain.setProperty ("A5_m0", 1.0, nullptr);
     }, -1 },
    { "control sequencer", [] (KWCorvelAudioProcessor& processor) {
         processor.trigseq.setProperty ("A6_g0", 1.0, nullptr);
         processor.trigseq.setProperty ("A6_d0", 9.0, nullptr);
     }, -1 },
};

void setTempoFields (KWCorvelAudioProcessor& processor, float tempo)
{
    processor.filterData.hostTempo = tempo;
    processor.modData.hostTempo = tempo;
    processor.fxData.hostTempo = tempo;
    processor.gateData.hostTempo = tempo;
    processor.fxData.inverseTempo = 1.0f / tempo;
    processor.gateData.inverseTempo = 1.0f / tempo;
}

/** Per block: the output at eight points, the unit's bus channel at its start and the control
    sequencer's phase. The host plays at 120 BPM throughout; with a bad tempo, that tempo stands
    in the data handlers for the fault's blocks. */
std::vector<double> render (const Kind& kind, float badTempo)
{
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    processor.setPlayHead (&playHead);
    kind.setUp (processor);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // Both runs draw the same random values.
    if (auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (8)))
        random->setSeed (5);

    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    juce::Random noise (3);
    std::vector<double> probes;

    for (int block = 0; block < totalBlocks; ++block)
    {
        playHead.setPlaying (true, block * blockSize / sampleRate * 2.0, 120.0);
        const bool faulty = block >= faultStart && block < faultStart + faultBlocks;
        if (! std::isfinite (badTempo))
            if (faulty || block == faultStart + faultBlocks)
                setTempoFields (processor, faulty ? badTempo : 120.0f);

        for (int i = 0; i < blockSize; ++i)
        {
            const float sample = noise.nextFloat() - 0.5f;
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
            buffer.setSample (2, i, 0.0f);
        }
        processor.processBlock (buffer, midi);

        for (int i = 0; i < blockSize; i += blockSize / 8)
            probes.push_back (buffer.getSample (0, i));
        probes.push_back (kind.busChannel >= 0 ? processor.getModulationBus().getSample (kind.busChannel, 0) : 0.0f);
        probes.push_back (processor.getMainEngine().getCtrlSeq().getPhaseRamp().phase);
    }

    return probes;
}
} // namespace

TEST (ClockedUnitRecovery, ATempoWithoutANumberInTheirDataLeavesNoStateWithoutOne)
{
    constexpr size_t perBlock = 10;
    const auto fromBlock = static_cast<size_t> (faultStart + faultBlocks + settleBlocks);

    for (const auto& kind : kinds)
    {
        const auto reference = render (kind, 120.0f);
        for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            const auto probes = render (kind, bad);
            ASSERT_EQ (probes.size(), reference.size());

            size_t firstNotANumber = probes.size();
            for (size_t i = 0; i < probes.size(); ++i)
                if (! std::isfinite (probes[i]))
                    firstNotANumber = std::min (firstNotANumber, i);
            EXPECT_EQ (firstNotANumber, probes.size()) << kind.name << ", tempo " << bad << ": block "
                                                       << firstNotANumber / perBlock;

            if (kind.drawsValues)
            {
                // New values come at the blocks they come at without the fault.
                const auto bus = [] (const std::vector<double>& run, size_t block) { return run[block * perBlock + 8]; };
                for (auto block = fromBlock; block < static_cast<size_t> (totalBlocks); ++block)
                    EXPECT_EQ (bus (probes, block) != bus (probes, block - 1), bus (reference, block) != bus (reference, block - 1))
                        << kind.name << ", tempo " << bad << ", block " << block;
                continue;
            }

            double largestDifference = 0.0;
            for (auto i = fromBlock * perBlock; i < probes.size(); ++i)
                largestDifference = std::max (largestDifference, std::abs (probes[i] - reference[i]));
            EXPECT_LT (largestDifference, 1.0e-3) << kind.name << ", tempo " << bad;
        }
    }
}
