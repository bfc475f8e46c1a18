#pragma once

#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/filter/KwOverDrive.h"
#include "dsp/filter/MorphSvf.h"

#include <array>
#include <limits>

/** Filter type 0 ("SVF"): a 2x oversampled stereo morphing state-variable filter with a
    drive stage before or after it, a smoothed cutoff and an octave offset of the right
    channel. Parameters are read once per block and applied per 64-sample chunk of the
    oversampled signal.

    For the response display it only publishes its morph, resonance and cutoff positions
    (FilterEngineData::svfDisplayInputs); SvfResponsePublisher turns them into coefficients
    on the message thread, so deleting an engine on a type change leaves nothing behind. */
class Filter_SvfEngine : public Filter_EngineBase
{
public:
    Filter_SvfEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                      GateCtrlSeqData* gateData);
    ~Filter_SvfEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The oversampler's latency in whole samples, the same from construction on. */
    int getLatencySamples() const override;

    /** Resonance position 0..1 to the filter's resonance 0..0.99998: 3x^1.27 - 2x^1.98. */
    static float resonanceCurve (float position) noexcept;
    static constexpr int resonanceMapPoints = 128;

private:
    void updateParameters (int numSamples) noexcept;
    /** The smoothed cutoff and the ramps one chunk of `length` oversampled samples on, into
        the filter and the drive. */
    void startChunk (int length, float range) noexcept;
    float offsetRange() const noexcept;
    void processChunks (const juce::dsp::AudioBlock<float>& oversampled) noexcept;
    /** Two channels: the oversampler's halves, drive and filter fused chunk by chunk. */
    void processStereo (const juce::dsp::AudioBlock<float>& block) noexcept;
    void publishDisplayInputs() noexcept;

    MorphSvf svf;
    KwOverDrive drive;
    float cutoffTarget = 0.0f;
    float cutoffState = 0.0f;
    /** The smoothed cutoff, resonance and offset the filter's coefficients were last set
        from; a NaN never equals, so the first chunk always sets them. */
    std::array<float, 3> chunkSettings { std::numeric_limits<float>::quiet_NaN() };
    // Glides that a modulated target re-aims rather than restarts, so they move alike
    // whatever the host's blocks.
    GlideRamp morphRamp { 0.0f };
    GlideRamp resoRamp { 0.0f };
    GlideRamp driveRamp { 0.0f };
    GlideRamp offsetRamp { 0.5f };
    juce::dsp::LookupTableTransform<float> cutoffMap;
    juce::dsp::LookupTableTransform<float> resoMap;

    float shownMorph = 0.0f, shownResonance = 0.0f, shownCutoff = 0.0f;
    float publishedMorph = 0.0f, publishedResonance = 0.0f, publishedCutoff = 0.0f;

    std::unique_ptr<HalfBandOversampler> oversampler;
};
