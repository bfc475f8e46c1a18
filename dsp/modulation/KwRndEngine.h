#pragma once

#include "dsp/common/ParamSmoother.h"
#include "dsp/common/SettledSmoother.h"
#include "dsp/modulation/KwClockedModEngine.h"

#include <cstdint>
#include <limits>

struct RndUnitRecord;

/** The engine of a random unit (unit indexes 8-11, keys "M_B0_".."M_B3_"): writes bus channel
    8 + instance. Its phase clock, free or tempo-synced like the LFO's, decides when a new
    random value is drawn; the output holds it, or glides to it linearly over one period
    ("Lin"), and is then made bipolar, smoothed, levelled and gated. */
class KwRndEngine : public KwClockedModEngine
{
public:
    KwRndEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwRndEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    /** Restarts the draws from a given sequence, so that two instances draw alike. */
    void setSeed (juce::int64 seed) noexcept { random.seed = seed; }

    const Ramp& getValueRamp() const noexcept { return valueRamp; }
    float getHeldValue() const noexcept { return heldValue; }

    /** At most one draw per block and per this many samples. */
    static constexpr int drawHoldOff = 512;

private:
    /** The last sample of the block at which the phase wrapped, or -1 when it did not, from
        the last fall of the block's phases and the phase ramp as it stands after them. */
    int lastWrap (int lastFall) const noexcept;

    /** Writes the block's values: the old ones before start, then a newly drawn value (or
        the glide towards it) from start on. */
    void drawAndFill (float* samples, int start, int numSamples) noexcept;

    /** Samples start..end-1 get the held value (less 0.5 when bipolar), or the glide's next
        values with "Lin" (less 0.5 when bipolar); times fillGain, but for a bipolar glide. */
    void fillValues (float* samples, int start, int end) noexcept;

    /** process for a block of n samples. */
    void processPiece (int numSamples) noexcept;

    /** The block's smoothing and level targets, from their parameters and slots. */
    void takeControls (int numSamples) noexcept;

    /** takeControls without slots, when the settings differ from those it last took: only
        it sets the targets between prepares, and a target taken again from the same setting
        is the one it has. */
    void takeSettings() noexcept;

    RndUnitRecord& record;
    Ramp valueRamp;
    double lastPhase = 0.0;
    float heldValue = 0.0f;
    int holdOff = 0;
    float displayPhase = 0.0f;
    float displayOutput = 0.0f;
    ParamSmoother smoother;
    SettledSmoother settledSmoother;
    /** juce::Random's draws (the same values from the same seed), inline: every piece draws
        one, where juce's out-of-line call took twice the instructions. */
    struct Draws
    {
        juce::int64 seed = 1;

        float nextFloat() noexcept
        {
            seed = static_cast<juce::int64> ((static_cast<juce::uint64> (seed) * 0x5deece66dULL + 11) & 0xffffffffffffULL);
            const auto drawn = static_cast<float> (static_cast<juce::uint32> (seed >> 16))
                               / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
            return drawn == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : drawn;
        }
    };

    Draws random;
    // The smoothing and level settings' bits that takeSettings last took (none after prepare
    // or a block that took them with slots).
    std::uint32_t takenSmoothing = 0, takenLevel = 0;
    bool settingsTaken = false;
    float fillGain = 1.0f;
    bool linear = false;
    bool bipolar = false;
};
