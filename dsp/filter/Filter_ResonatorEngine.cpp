/*
 * Sends up to two channels through an optional filter into a set of parallel resonators and
 * replaces them with the scaled sum. Settings are read once per block: updateResonators sets the
 * tuning and notes which units are on, and the later loops in process rely on that. Each active
 * unit gets its own copy of the input in workBuffer, because the block itself becomes the sum. The
 * other resonators are tuned as intervals from the first one's note, even when the first is
 * switched off. prepare must run first, and blocks longer than it allowed for pass unchanged.
 */
#include "dsp/filter/Filter_ResonatorEngine.h"

#include "dsp/filter/FilterEngineData.h"

#include <cmath>

namespace
{
// The input filter's cutoff never sits above this share of the rate: tan () has its pole at 0.5.
constexpr float maximumNormalisedCutoff = 0.49f;

// noteSpread is both the centre of the interval setting and the largest interval in either
// direction.
constexpr int highestReferenceNote = 72, highestNote = 127, noteSpread = 24;
} // namespace

Filter_ResonatorEngine::Filter_ResonatorEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                                FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
    // The gain starts at zero, so the first block after the first prepare fades in over 50 ms.
    // Later resets jump to the last gain set.
    outputGain.setRampDurationSeconds (0.05);
    outputGain.setGainLinear (0.0f);
    cutoffTable.initialise (inputCutoff, 0.0f, 1.0f, 128);
}

Filter_ResonatorEngine::~Filter_ResonatorEngine() = default;

// A curve value of 0 gives 50 Hz and a value of 1 gives 10000 Hz.
float Filter_ResonatorEngine::inputCutoff (float position) noexcept
{
    return 50.0f + 9950.0f * skewedExpCurve (position);
}

void Filter_ResonatorEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // Every resonator and the input filter hold two channels, whatever the block brings.
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };

    for (auto& resonator : resonators)
        resonator.prepare (stereo);

    inputFilter.prepare (stereo);
    inputFilter.reset();
    inputFilter.setResonance (0.707f);
    // A starting value that respects the limit: at 16000 Hz it is 7840 Hz instead of 10000. Each
    // block then sets the cutoff from the ramp.
    inputFilter.setCutoffFrequency (juce::jmin (10000.0f, maximumNormalisedCutoff * static_cast<float> (spec.sampleRate)));

    // One step is taken per block, so the 19 steps at 48000 Hz last 19 blocks.
    cutoffRamp.reset (static_cast<int> (std::floor (0.0004 * spec.sampleRate)));

    // Resonator k owns channels 2k and 2k + 1.
    workBuffer.setSize (2 * numResonators, static_cast<int> (spec.maximumBlockSize));
    workBuffer.clear();

    outputGain.prepare (stereo);
    reset();
}

// Clears the sounding state but keeps the settings; the cutoff jumps to its target instead of
// finishing its ramp.
void Filter_ResonatorEngine::reset()
{
    for (auto& resonator : resonators)
        resonator.reset();

    cutoffRamp.setCurrentAndTargetValue (cutoffRamp.getTargetValue());
    inputFilter.reset();
    outputGain.reset();
}

void Filter_ResonatorEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);

    if (numSamples < 1 || numChannels == 0 || numSamples > workBuffer.getNumSamples())
        return;

    // Has to come first, as it fills unitOn, which both loops below test.
    updateResonators (numSamples);
    outputGain.setGainDecibels (24.0f * readModulated (filterData->resonator.outLevel, numSamples, 1.0e-7f, 0.9999999f)
                                - 12.0f);
    // Runs even while the filter is off, so the cutoff is up to date when the filter is switched
    // on.
    updateInputFilter (numSamples);

    auto io = block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) numSamples);

    if (filterData->resonator.inFilterOn)
    {
        inputFilter.process (juce::dsp::ProcessContextReplacing<float> (io));
        // Flushes vanishingly small filter states to zero, since denormal numbers can be slow to
        // process.
        inputFilter.snapToZero();
    }

    const juce::dsp::AudioBlock<float> work (workBuffer);

    // All copies are taken before the block is cleared; copying inside the second loop would pick
    // up silence and the output of earlier units.
    for (size_t k = 0; k < (size_t) numResonators; ++k)
    {
        if (! unitOn[k])
            continue;

        // A mono block feeds both sides of each resonator.
        auto pair = work.getSubsetChannelBlock (2 * k, 2).getSubBlock (0, (size_t) numSamples);
        for (size_t channel = 0; channel < 2; ++channel)
            pair.getSingleChannelBlock (channel).copyFrom (io.getSingleChannelBlock (juce::jmin (channel, numChannels - 1)));
    }

    io.clear();

    for (size_t k = 0; k < (size_t) numResonators; ++k)
    {
        // A unit that is off is not run, so its state stays frozen until it is switched on again
        // or reset.
        if (! unitOn[k])
            continue;

        auto pair = work.getSubsetChannelBlock (2 * k, 2).getSubBlock (0, (size_t) numSamples);
        resonators[k].process (juce::dsp::ProcessContextReplacing<float> (pair));
        // With a mono block only the first channel of the pair is added.
        io.add (pair.getSubsetChannelBlock (0, numChannels));
    }

    io.multiplyBy (sumScale);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (io));
}

// Passes the settings on to every unit, including those that are off, so that a unit switched on
// already has current values.
void Filter_ResonatorEngine::updateResonators (int numSamples) noexcept
{
    const auto& record = filterData->resonator;
    // Maps the reading to a decay between 0.00001 and 2.5, which is never zero.
    const float decay = readModulated (record.decay, numSamples, 1.0e-7f, 0.999999f) * 2.49999f + 1.0e-5f;
    const float colour = readModulated (record.colour, numSamples, 1.0e-7f, 0.999999f);

    // Resonator 1's note is the reference: 12 above its setting, modulated by up to 36.
    const auto& first = record.resonators[0].note;
    // A setting of 40 with an offset of 0.5 gives 40 + 12 + 18 = 70, while 65 without modulation
    // gives 77 and is held at 72.
    const int referenceNote = clampedIndex (std::floor (juce::jlimit (0.0f, (float) highestReferenceNote, first.base.load())
                                                        + 12.0f + 36.0f * readOffset (first, numSamples)),
                                            0, highestReferenceNote);

    for (size_t k = 0; k < (size_t) numResonators; ++k)
    {
        const auto& settings = record.resonators[k];
        auto& unit = resonators[k];
        auto& resonator = unit.getResonator();

        unitOn[k] = settings.on;
        resonator.setDecay (decay);
        resonator.setColour (colour);
        unit.setPan (readModulated (settings.pan, numSamples, 1.0e-7f, 0.9999999f));
        unit.setLevelDecibels (24.0f * readModulated (settings.level, numSamples, 1.0e-7f, 0.9999999f) - 12.0f);

        // 1 semitone down at the centre, 0 at the top, 2 at the bottom.
        const float fine = 2.0f * (readModulated (settings.fine, numSamples, 1.0e-7f, 0.9999999f) - 0.5f) - 1.0f;
        int note = referenceNote;

        if (k > 0)
        {
            // A setting of 24 means the same note as the reference, and 31 means 7 above it.
            // Rounding goes downwards: 24 with an offset of -0.1 gives -2.4 and so -3.
            const float interval = juce::jlimit ((float) -noteSpread, (float) noteSpread,
                                                 std::floor (settings.note.base - (float) noteSpread
                                                             + (float) noteSpread * readOffset (settings.note, numSamples)));
            // The lower limit matters for low references: note 12 with an interval of -24 would be
            // -12 and becomes 0.
            note = clampedIndex (std::trunc ((float) referenceNote + interval), 0, highestNote);
        }

        resonator.setNoteAndFine (note, fine);
    }
}

void Filter_ResonatorEngine::updateInputFilter (int numSamples) noexcept
{
    const auto& record = filterData->resonator;

    // Any type other than 1 or 2 selects the low-pass.
    switch (record.inFilterType)
    {
        case 1:  inputFilter.setType (juce::dsp::StateVariableTPTFilterType::highpass); break;
        case 2:  inputFilter.setType (juce::dsp::StateVariableTPTFilterType::bandpass); break;
        default: inputFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass); break;
    }

    const float position = readModulated (record.inFilterCutoff, numSamples, 1.0e-7f, 0.999999f);
    cutoffRamp.setTargetValue (cutoffTable.processSample (position));

    // The limit is applied after the ramp, so the ramp still heads for the full knob value when
    // the sample rate caps the cutoff.
    const float cutoff = juce::jmin (cutoffRamp.getNextValue(), maximumNormalisedCutoff * static_cast<float> (spec.sampleRate));
    // Setting the cutoff recomputes the filter's coefficients, so an unchanged value is skipped.
    if (cutoff != inputFilter.getCutoffFrequency())
        inputFilter.setCutoffFrequency (cutoff);
}
