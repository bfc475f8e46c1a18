#pragma once

#include "dsp/modulation/KwClockedModEngine.h"
#include "dsp/modulation/TwodShapes.h"

#include <limits>

struct TwodLfoUnitRecord;

/** The engine of a 2-D LFO unit (unit indexes 32-35, keys "M_G0_".."M_G3_"): writes an X
    channel 32 + 2 x instance and a Y channel next to it.

    A phase clocked exactly like the LFO's drives one of six closed figures; the "Shape"
    control bends the figure (gliding over 512 samples) and "Size" scales it. Both channels
    are bipolar (-0.5..0.5) and gated together by the control sequencer. */
class KwTwodLfoEngine : public KwClockedModEngine
{
public:
    KwTwodLfoEngine (int unitIndex, int instance, ModDataHandler* model, GateCtrlSeqData* sequencerData);
    ~KwTwodLfoEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;
    void publishState() override;

    /** Synced: the phase follows the host. Free: in the engine's first block only, the phase
        starts where the host position puts it. */
    void syncPhase (float hostPosition) override;

    const Ramp& getShapeRamp() const noexcept { return shapeRamp; }

private:
    /** process for a block of n samples. Built for AVX2 beside the baseline, so that the
        steady run's whole-cycle roundings are one instruction each; the figure runs in its
        body, without a call of its own every piece. */
    void processPiece (int numSamples) noexcept;

    /** The figure over the block's n samples into x and y, the channels' first two: the phases
        moved on, the turns or the bend worked out again where they changed, the figure's kernel
        run. Inline in processPiece. */
    void renderFigure (const juce::dsp::AudioBlock<float>& channels, float* x, float* y, int numSamples,
                       float size) noexcept;

    TwodLfoUnitRecord& record;
    float displayX = 0.0f;
    float displayY = 0.0f;
    Ramp shapeRamp { 0.0f };
    // The steady shape's angle whose sine and cosine bend holds (none yet).
    float bendAngle = std::numeric_limits<float>::quiet_NaN();
    TwodSinCos bend;
    TwodTurns turns;
};
