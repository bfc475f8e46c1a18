#pragma once

#include "dsp/common/EnvelopeFollower.h"
#include "dsp/filter/Filter_EngineBase.h"
#include "dsp/filter/KwOverDrive.h"
#include "dsp/filter/ResoBandSvf.h"

/** Filter type 1 ("3BP"): three resonant band-passes in parallel, summed. Each band's
    centre is a position inside a user-set frequency range: its base plus one of two
    internal LFO signals (the second LFO runs 1.3 times as fast), an envelope of the
    input and the modulation of BP1, smoothed once per 64-sample sub-block. A drive sits
    before or after the bands, and the two outer bands can be spread across the stereo
    field. Publishes the band positions and the resonance for the Reso page's display.

    Channels 0 and 1 are processed; any further channels pass unchanged. */
class Filter_ResoEngine : public Filter_EngineBase
{
public:
    Filter_ResoEngine (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                       GateCtrlSeqData* gateData);
    ~Filter_ResoEngine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The phase (0..1) of internal LFO 0 or 1. */
    double getLfoPhase (int index) const noexcept { return lfos[static_cast<size_t> (juce::jlimit (0, 1, index))].phase; }

    static constexpr int numBands = 3;
    static constexpr int subBlockLength = 64;
    static constexpr int bandTablePoints = 256;

private:
    /** One internal LFO: a phase advanced per sample at a rate ramped once per block. The
        phase accumulates in double precision, so slow rates keep time at any sample rate. */
    struct Lfo
    {
        void prepare (double hostRate) noexcept;
        void reset() noexcept;
        void setTempo (float bpm) noexcept;
        /** Writes n phases, advancing the rate ramp one step first. */
        void writePhases (float* out, int numSamples) noexcept;

        bool sync = false;
        juce::SmoothedValue<float> rate { 0.1f };   // Hz
        float sampleRate = 48000.0f;
        float inverseSampleRate = 1.0f / 48000.0f;
        float samplesPerBeat = 24000.0f;
        float tempo = 120.0f;
        double phase = 0.0;
        float increment = 0.0f;                     // cycles per sample, of the last block
    };

    enum WorkChannel { lfo1Signal = 0, lfo2Signal = 1, thirdSignal = 2, envelopeSignal = 3 };

    void updateRange() noexcept;
    float bandFrequency (float position) const noexcept;
    void updateLfoControls (int numSamples) noexcept;
    void applyGainAtReadPoints (juce::SmoothedValue<float>& smoother, float* signal, size_t count, size_t numSamples) noexcept;
    void renderModulation (const juce::dsp::AudioBlock<const float>& input, int numSamples) noexcept;
    void updateBandControls (int numSamples) noexcept;
    void processBands (juce::dsp::AudioBlock<float> block, int numSamples) noexcept;

    float lastResonance = 0.0f;
    float syncModulationScale = 16.0f;

    std::array<ResoBandSvf, numBands> bands;
    std::array<float, numBands> bandPositions {};
    KwOverDrive drive;

    int lfoWave = 0;
    std::array<Lfo, 2> lfos;
    EnvelopeFollower envelope;

    juce::SmoothedValue<float> bandModulationSmoother { 0.0f };
    juce::SmoothedValue<float> qSmoother { 0.0f };
    juce::SmoothedValue<float> driveSmoother { 0.0f };
    juce::SmoothedValue<float> envelopeAmountSmoother { 0.0f };
    std::array<juce::SmoothedValue<float>, 3> depthSmoothers;   // LFO1, third signal, LFO2
    std::array<juce::SmoothedValue<float>, 4> spreadSmoothers;  // BP1 left, BP1 right, BP3 left, BP3 right

    juce::dsp::LookupTableTransform<float> rangeEndMap;
    juce::dsp::LookupTableTransform<float> resonanceCurve;

    // Rebuilt on the audio thread whenever the range changes, so it is a plain array
    // (the framework's table allocates when it is initialised).
    std::array<float, bandTablePoints + 1> bandTable {};

    juce::AudioBuffer<float> modulationWork;   // 4 channels, see WorkChannel; right at readPoints
    // The samples of a block at which the bands and the display read the modulation, their
    // values on the way through a waveform, and a smoother's values over a block.
    std::vector<size_t> readPoints;
    juce::AudioBuffer<float> pointValues;
    std::vector<float> rampValues;
    juce::AudioBuffer<float> bandWork;         // one channel group per band
    int numProcessedChannels = 2;
};
