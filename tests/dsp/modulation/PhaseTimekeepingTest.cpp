#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResoEngine.h"
#include "dsp/modulation/CtrlSeq_Engine.h"
#include "dsp/modulation/KwLfoEngine.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"
#include "tests/support/FilterEngineRig.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace
{
constexpr int blockSize = 512;

/** One phase accumulator inside the unit that owns it, running at a given rate. */
struct PhaseProbe
{
    virtual ~PhaseProbe() = default;
    virtual void run (int n) = 0;
    /** The accumulator's phase after the last block, 0..1. */
    virtual double phase() const = 0;
};

/** The x (0..1) at which a rate curve of the shared tables gives `hertz`; -1 when the curve
    does not reach it. */
float controlFor (int table, double hertz)
{
    const juce::SharedResourcePointer<ShapeTables> tables;
    const auto& curve = tables->tables[(size_t) table];

    if (hertz < curve.processSample (0.0f) || hertz > curve.processSample (1.0f))
        return -1.0f;

    double low = 0.0, high = 1.0;
    for (int i = 0; i < 60; ++i)
    {
        const double middle = 0.5 * (low + high);
        (curve.processSample ((float) middle) < hertz ? low : high) = middle;
    }
    return (float) low;
}

/** A rack unit with tempo sync off and its free rate (key "k") at x. */
struct RackUnitProbe : PhaseProbe
{
    RackUnitProbe (double sampleRate, int unit, const char* prefix, float x)
        : rig (sampleRate, blockSize), unitIndex (unit)
    {
        rig.setRack ({ unit });
        ClockedEngineRig::setKey (rig, juce::String (prefix) + "h0", 0.0f);
        ClockedEngineRig::setKey (rig, juce::String (prefix) + "k0", x);
    }

    void run (int n) override { rig.run (n); }

    double phase() const override
    {
        return dynamic_cast<const KwClockedModEngine&> (*rig.host.findEngine (unitIndex)).getPhaseRamp().phase;
    }

    ModRackRig rig;
    int unitIndex;
};

/** The LFO read from its output: waveform "Up" turns the output into the phase. It also
    notes the longest run of equal output samples, which a stuck phase makes long. */
struct LfoOutputProbe : RackUnitProbe
{
    LfoOutputProbe (double sampleRate, float x) : RackUnitProbe (sampleRate, 0, "M_A0_", x)
    {
        ClockedEngineRig::setKey (rig, "M_A0_g0", 2.0f);
    }

    void run (int n) override
    {
        rig.run (n);
        const float* out = rig.channel (0);

        for (int i = 0; i < n; ++i)
        {
            run_ = out[i] == last ? run_ + 1 : 1;
            longestRun = std::max (longestRun, run_);
            last = out[i];
        }
    }

    double phase() const override { return last; }

    float last = -1.0f;
    int run_ = 0;
    int longestRun = 0;
};

struct CtrlSeqProbe : PhaseProbe
{
    CtrlSeqProbe (double sampleRate, float x)
    {
        trigseq.appendChild (juce::ValueTree (GateCtrlSeqData::probabilityRootType), nullptr);
        data.attachToTree (trigseq);
        data.ctrlSeqPower = true;
        data.syncToHost = false;
        data.freeRate = x;
        engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void run (int n) override { engine.step (n); }
    double phase() const override { return engine.getPhaseRamp().phase; }

    juce::UndoManager undoManager;
    juce::ValueTree trigseq { "trigseq" };
    GateCtrlSeqData data { &undoManager };
    ModDataHandler model { &undoManager };
    CtrlSeq_Engine engine { data, model };
};

/** A filter engine running silence, with a way to read its LFO. */
template <typename Engine>
struct FilterLfoProbe : PhaseProbe
{
    FilterLfoProbe (double sampleRate, std::function<void (FilterEngineData&)> setup,
                    std::function<double (const Engine&)> read)
        : rig (sampleRate, blockSize), readPhase (std::move (read))
    {
        setup (rig.filterData);
        buffer.setSize (2, blockSize);
    }

    void run (int n) override
    {
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        auto part = block.getSubBlock (0, (size_t) n);
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (part));
    }

    double phase() const override { return readPhase (rig.engine); }

    FilterEngineRig<Engine> rig;
    std::function<double (const Engine&)> readPhase;
    juce::AudioBuffer<float> buffer;
};

/** A unit kind: the rate curve of its free rate, how many curve units make one cycle per
    second, and how to build it at a control value. */
struct UnitKind
{
    const char* name;
    int table;
    double curvePerHertz;
    std::function<std::unique_ptr<PhaseProbe> (double sampleRate, float x)> make;
};

void PrintTo (const UnitKind& kind, std::ostream* stream) { *stream << kind.name; }

std::unique_ptr<PhaseProbe> rackUnit (double sampleRate, int unit, const char* prefix, float x)
{
    return std::make_unique<RackUnitProbe> (sampleRate, unit, prefix, x);
}

template <typename Engine>
std::unique_ptr<PhaseProbe> filterLfo (double sampleRate, std::function<void (FilterEngineData&)> setup,
                                       std::function<double (const Engine&)> read)
{
    return std::make_unique<FilterLfoProbe<Engine>> (sampleRate, std::move (setup), std::move (read));
}

const UnitKind unitKinds[] {
    { "LFO", 0, 1.0, [] (double fs, float x) { return std::make_unique<LfoOutputProbe> (fs, x); } },
    { "random", 0, 1.0, [] (double fs, float x) { return rackUnit (fs, 8, "M_B0_", x); } },
    { "2-D LFO", 0, 1.0, [] (double fs, float x) { return rackUnit (fs, 32, "M_G0_", x); } },
    { "shaper", 1, 1.0, [] (double fs, float x) { return rackUnit (fs, 28, "M_F0_", x); } },
    // The sequencers' clock counts steps; one phase cycle is sixteen of them.
    { "step sequencer", 2, 16.0, [] (double fs, float x) { return rackUnit (fs, 24, "M_E0_", x); } },
    { "gate sequencer", 2, 16.0, [] (double fs, float x) { return rackUnit (fs, 48, "M_I0_", x); } },
    { "control sequencer", 2, 16.0, [] (double fs, float x) { return std::make_unique<CtrlSeqProbe> (fs, x); } },
    { "three-band-pass LFO 1", 0, 1.0, [] (double fs, float x)
      {
          return filterLfo<Filter_ResoEngine> (fs, [x] (FilterEngineData& d) { d.reso.freeRate.base = x; },
                                               [] (const Filter_ResoEngine& e) { return e.getLfoPhase (0); });
      } },
    // The second LFO runs at 1.3 times the first one's rate.
    { "three-band-pass LFO 2", 0, 1.0 / 1.3, [] (double fs, float x)
      {
          return filterLfo<Filter_ResoEngine> (fs, [x] (FilterEngineData& d) { d.reso.freeRate.base = x; },
                                               [] (const Filter_ResoEngine& e) { return e.getLfoPhase (1); });
      } },
    { "formant LFO", 1, 1.0, [] (double fs, float x)
      {
          return filterLfo<Filter_FormantEngine> (fs,
                                                  [x] (FilterEngineData& d)
                                                  {
                                                      d.formant.lfoOn = true;
                                                      d.formant.freeRate.base = x;
                                                  },
                                                  [] (const Filter_FormantEngine& e) { return e.getLfo().phase; });
      } },
};
} // namespace

class PhaseTimekeeping : public testing::TestWithParam<UnitKind>
{
};

// Every phase accumulator keeps time to 0.1 % over three periods, from 0.01 Hz up to the
// top of its range, at every sample rate, and moves on in every block (a float phase ran
// 7 % slow or fast at 0.01 Hz and could stick at 1.0).
TEST_P (PhaseTimekeeping, KeepsTimeOverThreePeriodsAtEveryRateAndSampleRate)
{
    const auto& kind = GetParam();
    const double rates[] { 0.01, 0.05, 1.0, 20.0 };
    const double sampleRates[] { 44100.0, 48000.0, 96000.0, 192000.0 };
    const juce::SharedResourcePointer<ShapeTables> tables;

    for (double hertz : rates)
    {
        const float x = controlFor (kind.table, hertz * kind.curvePerHertz);
        if (x < 0.0f)
            continue; // beyond this unit's range

        const double expected = tables->tables[(size_t) kind.table].processSample (x) / kind.curvePerHertz;

        for (double fs : sampleRates)
        {
            const auto probe = kind.make (fs, x);
            const double expectedAdvance = expected * blockSize / fs;
            const auto where = juce::String (hertz) + " Hz at " + juce::String (fs) + " Hz sampling";

            // Past every rate glide and level ramp.
            for (int b = 0; b < 128; ++b)
                probe->run (blockSize);

            double previous = probe->phase();
            double cycles = 0.0;
            long samples = 0;
            int badBlocks = 0;

            while (cycles < 3.0)
            {
                probe->run (blockSize);
                samples += blockSize;
                const double now = probe->phase();
                const double advance = now - previous - std::floor (now - previous);
                previous = now;
                cycles += advance;

                if (! (advance > 0.5 * expectedAdvance && advance < 1.5 * expectedAdvance))
                    ++badBlocks;
            }

            const double measured = cycles * fs / static_cast<double> (samples);
            EXPECT_LT (std::abs (measured / expected - 1.0), 1.0e-3) << where << ": " << measured << " Hz";
            EXPECT_EQ (badBlocks, 0) << where << ": blocks in which the phase stuck or ran at another speed";

            if (auto* lfo = dynamic_cast<LfoOutputProbe*> (probe.get()))
            {
                EXPECT_LE (lfo->longestRun, 4) << where << ": samples of one output value in a row";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Units, PhaseTimekeeping, testing::ValuesIn (unitKinds),
                          [] (const testing::TestParamInfo<UnitKind>& unit)
                          {
                              auto name = juce::String (unit.param.name).retainCharacters (
                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });
