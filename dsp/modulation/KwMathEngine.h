#pragma once

#include "dsp/common/ParamSmoother.h"
#include "dsp/modulation/KwModEngineBase.h"

#include <array>
#include <cstdint>

struct MathUnitRecord;

/** The engine of a math unit (unit indexes 52-55, keys "M_J0_".."M_J3_"): writes bus channel
    52 + instance. Combines up to three other modulation channels, each scaled by its level,
    with two operators (add, subtract, multiply), limits the result to -1..1, smooths it and
    scales it by an output level. The source channels are read as the rack holds them when
    this unit runs and are never changed. */
class KwMathEngine : public KwModEngineBase
{
public:
    enum Operator
    {
        add = 0,
        subtract = 1,
        multiply = 2
    };

    KwMathEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwMathEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** A later source as it acts on the result: its samples scaled by the level are added
        (subtract adds them scaled by the negated level) or multiply it; with no source, or an
        operator outside the three, it does nothing. */
    struct CombineStep
    {
        enum Kind { none, adds, multiplies };

        Kind kind = none;
        int channel = -1; // the source's bus channel (-1 for none)
        float level = 0.0f;
    };

private:
    /** What the sources' settings give, kept while they stay as they were read: every piece
        reads them, and they seldom change. */
    struct Sources
    {
        // The settings it came from (the levels' bits, so that -0 and +0 differ and a level
        // without a number never matches) and the bus's channel count.
        std::array<int, 3> rows { 0, 0, 0 };
        std::array<int, 2> operators { 0, 0 };
        std::array<std::uint32_t, 3> levelBits { 0, 0, 0 };
        int busChannels = -1;

        // Source 1's channel (-1 for none) and clamped level; the later sources' steps; the
        // channels read whole; whether no source is the unit's own channel, which the one
        // pass of combine may then write as it reads the sources.
        int firstChannel = -1;
        float firstLevel = 0.0f;
        std::array<CombineStep, 2> steps {};
        DeferredHolds::Channels held = 0;
        bool fused = true;
    };

    /** Works out sources again from the record's settings and the bus's channel count. */
    void takeSources (int busChannels) noexcept;

    /** The sources read from the bus, combined, clipped to -1..1 and scaled by a gain above
        0 into output, in one pass: for sources that are not the output (Sources::fused). */
    static void combine (float* output, const juce::dsp::AudioBlock<float>& bus, const Sources& from, float gain,
                         int numSamples) noexcept;

    MathUnitRecord& record;
    Sources sources;
    int maxBlock = 0;   // the longest block prepare allows (0 before it)
    ParamSmoother smoother;
    float smoothParameter = -1.0f;
    bool smoothed = smoother.getCoefficient() > 0.0f; // kept with every change of the smoother's time
};
