/*
 * Checks an engine of five tuned resonators, from the mapping of its settings to the sound that
 * comes out. Each test builds a rig, writes settings into its filter data and runs blocks; the
 * engine takes the settings up while it processes, so its getters are read after at least one run.
 * The mapping tests read targets from a single resonator through pluck, and the sound tests
 * measure pitch, decay or level in the output. The rig keeps its state between runs, which lets a
 * test settle the engine first and record it afterwards.
 */
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "tests/support/FilterEngineRig.h"

#include <numeric>

namespace
{
using ResonatorRig = FilterEngineRig<Filter_ResonatorEngine>;

// The reference points into the rig's engine, so it must not outlive the rig.
const KwPluckResonator2& pluck (const ResonatorRig& rig, int index)
{
    return rig.engine.getResonator (index).getResonator();
}

float noteFrequency (float note)
{
    // Equal temperament from A4 = note 69: note 48 gives 440 x 2^(-21/12), about 130.8 Hz. The
    // note may be fractional, which the fine tuning test relies on.
    return 440.0f * std::exp2 ((note - 69.0f) / 12.0f);
}

/** Only resonator 1 sounds, untouched by the colour filter. */
void soloFirstResonator (FilterEngineData& data)
{
    // Starts at 1, so resonator 1 (index 0) keeps the state the rig gave it.
    for (size_t k = 1; k < 5; ++k)
        data.resonator.resonators[k].on = false;

    data.resonator.colour.base = 1.0f;
}

/** Runs blocks of a given input (silence when no function is given) and keeps the output. */
std::vector<float> runSignal (ResonatorRig& rig, int numSamples, const std::function<float (int)>& signal)
{
    std::vector<float> out;
    const int blockSize = rig.output.getNumSamples();

    // Works in whole blocks: a length that is no multiple of the block size is rounded up, and the
    // returned vector is then longer than asked for. The index given to the signal restarts at 0
    // on each call, although the engine keeps ringing from the call before.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
            for (int channel = 0; channel < 2; ++channel)
                rig.output.setSample (channel, i, signal != nullptr ? signal (start + i) : 0.0f);

        rig.process (rig.output);
        // Processing replaced the input in the same buffer, so the output is saved before the next
        // block is written. Only the left channel is kept.
        out.insert (out.end(), rig.output.getReadPointer (0), rig.output.getReadPointer (0) + blockSize);
    }

    return out;
}
} // namespace

TEST (Filter_ResonatorEngine, NotesFollowTheReferenceWithinTheirRanges)
{
    // Resonator 1 plays its setting + 12 (0..72 after modulation of up to 36 semitones);
    // the others sit up to 24 semitones from it, within 0..127.
    struct Case { float first; float firstOffset; float other; float otherOffset; int firstNote; int otherNote; };
    // Settings are limited before modulation is added: -1e30 counts as 0, and 0 + 12 + 0.5 x 36
    // gives note 30. The other resonators are centred on 24, so 29 plays 48 + 5 = 53, while 100 is
    // limited to 48 and plays 48 + 24 = 72. Their modulation spans 24 semitones: 0.5 adds 12 to a
    // reference of 72, which makes 84.
    const Case cases[] {
        { 36.0f, 0.0f, 24.0f, 0.0f, 48, 48 },
        { 36.0f, 0.0f, 29.0f, 0.0f, 48, 53 },
        { 36.0f, 0.0f, 100.0f, 0.0f, 48, 72 },
        { 36.0f, 0.0f, -50.0f, 0.0f, 48, 24 },
        { 0.0f, 0.0f, 0.0f, 0.0f, 12, 0 },
        { 72.0f, 0.0f, 48.0f, 0.0f, 72, 96 },
        { 500.0f, 0.0f, 24.0f, 0.5f, 72, 84 },
        { 36.0f, 1.0f, 24.0f, -1.0f, 72, 48 },
        { 36.0f, -1.0f, 24.0f, 0.0f, 12, 12 },
        { -1.0e30f, 0.5f, 1.0e30f, 0.0f, 30, 54 },
    };

    for (const auto& c : cases)
    {
        ResonatorRig rig;
        auto& resonators = rig.filterData.resonator.resonators;
        resonators[0].note.base = c.first;
        resonators[3].note.base = c.other;
        if (c.firstOffset != 0.0f)
            rig.modulate (resonators[0].note, 10, c.firstOffset, 1.0f);
        if (c.otherOffset != 0.0f)
            rig.modulate (resonators[3].note, 11, c.otherOffset, 1.0f);

        rig.runSine (rig.engine, 200.0);
        EXPECT_EQ (pluck (rig, 0).getNote(), c.firstNote) << c.first << " + " << c.firstOffset;
        EXPECT_EQ (pluck (rig, 3).getNote(), c.otherNote) << c.other << " + " << c.otherOffset;
    }
}

TEST (Filter_ResonatorEngine, FineTuningLowersByUpToTwoSemitones)
{
    struct Case { float fine; float semitones; };
    // The offset is 2 x (fine - 1) semitones with fine limited to 0..1, so 0.75 gives -0.5 and 9
    // counts as 1.
    const Case cases[] { { 0.5f, -1.0f }, { 1.0f, 0.0f }, { 0.0f, -2.0f }, { 0.75f, -0.5f }, { 9.0f, 0.0f } };

    for (const auto& c : cases)
    {
        ResonatorRig rig;
        rig.filterData.resonator.resonators[2].fine.base = c.fine;
        rig.runSine (rig.engine, 200.0);

        const auto& resonator = pluck (rig, 2);
        EXPECT_NEAR (resonator.getFine(), c.semitones, 1.0e-6f) << c.fine;
        const float frequency = noteFrequency (48.0f + c.semitones);
        EXPECT_NEAR (resonator.getFrequency(), frequency, 1.0e-5f * frequency) << c.fine;
        // The stored period is one sample shorter than the pitch period. At fine 0.5 the note is
        // 47, about 123.47 Hz, so 388.76 samples become 387.76.
        EXPECT_NEAR (resonator.getPeriod(), 48000.0f / frequency - 1.0f, 1.0e-5f * 48000.0f / frequency) << c.fine;
    }
}

TEST (Filter_ResonatorEngine, ResonatorRingsAtItsNote)
{
    // The loop's 50 Hz high-pass leads the phase a little; the pitch stays within 2 %.
    for (float note : { 57.0f, 60.0f }) // MIDI notes 69 and 72, the highest resonator 1 plays
    {
        ResonatorRig rig;
        soloFirstResonator (rig.filterData);
        rig.filterData.resonator.resonators[0].note.base = note;   // MIDI note + 12
        rig.filterData.resonator.resonators[0].fine.base = 1.0f;   // no fine offset
        rig.filterData.resonator.decay.base = 0.4f;                // a second to -60 dB

        // Silence lets the output gain fade in, so that the impulse which follows is not scaled by
        // a gain still on the move.
        runSignal (rig, 4096, nullptr);
        const auto out = runSignal (rig, 16384, [] (int i) { return i == 0 ? 1.0f : 0.0f; });

        // The lag of the strongest autocorrelation over the first second of ringing.
        const float expectedPeriod = 48000.0f / noteFrequency (note + 12.0f);
        int best = 0;
        double bestCorrelation = -1.0;

        // Lags within 10 % of the expected period keep multiples of it, which correlate almost as
        // well, out of the search. For 440 Hz the period is 109.09 samples and the lags run from
        // 98 to 120.
        for (int lag = juce::roundToInt (expectedPeriod * 0.9f); lag <= juce::roundToInt (expectedPeriod * 1.1f); ++lag)
        {
            const double correlation = std::inner_product (out.begin(), out.end() - lag, out.begin() + lag, 0.0);
            if (correlation > bestCorrelation)
            {
                bestCorrelation = correlation;
                best = lag;
            }
        }

        EXPECT_NEAR ((float) best, expectedPeriod, 0.02f * expectedPeriod) << note;
    }
}

TEST (Filter_ResonatorEngine, DecayIsTheTimeToFallSixtyDecibels)
{
    // The ringing of the fundamental after a sine at the note stops, in 10 ms windows. The
    // loop's high-pass takes a little on every pass too, so the fall comes a few % early.
    struct Case { float note; float seconds; };
    const Case cases[] { { 45.0f, 0.1f }, { 57.0f, 0.1f }, { 57.0f, 0.2f } };

    for (const auto& c : cases)
    {
        ResonatorRig rig;
        soloFirstResonator (rig.filterData);
        rig.filterData.resonator.resonators[0].note.base = c.note;
        rig.filterData.resonator.resonators[0].fine.base = 1.0f;
        // Inverts the engine's mapping, seconds = setting x 2.49999 + 0.00001, so that the decay
        // comes out at exactly the wanted time.
        rig.filterData.resonator.decay.base = (c.seconds - 1.0e-5f) / 2.49999f;

        const float frequency = noteFrequency (c.note + 12.0f);
        runSignal (rig, 24000, [frequency] (int i) { return 0.01f * std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / 48000.0f); });
        // The loop is passed once per period, and 6.9077554 is ln 1000, a fall of 60 dB. At 440 Hz
        // and 0.1 s there are 44 passes, so each keeps exp (-0.157), about 0.855.
        EXPECT_NEAR (pluck (rig, 0).getFeedbackTarget(), std::exp (-6.9077554f / (c.seconds * frequency)), 1.0e-6f);

        const auto out = runSignal (rig, 48000, nullptr);
        std::vector<float> levels;
        for (size_t start = 0; start + 480 <= out.size(); start += 480)
            levels.push_back (SignalTools::decibels (std::sqrt (std::inner_product (out.begin() + (long) start, out.begin() + (long) start + 480,
                                                                                     out.begin() + (long) start, 0.0f) / 480.0f)));

        // Least-squares slope over the first 40 dB of the fall.
        double n = 0.0, sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
        // Window 0, where the sine has only just stopped, is left out, and the fall is counted
        // from window 1. At 0.1 s the level drops about 6 dB per window, which leaves around seven
        // points for the fit.
        for (size_t w = 1; w < levels.size() && levels[w] > levels[1] - 40.0f; ++w)
        {
            const double t = 0.01 * (double) w;
            n += 1.0; sumT += t; sumL += levels[w]; sumTT += t * t; sumTL += t * levels[w];
        }

        // Also protects the division below, whose denominator is zero for a single point.
        ASSERT_GE (n, 4.0) << c.note;
        // The slope is in dB per second: -600 means that 60 dB take 0.1 s.
        const double slope = (n * sumTL - sumT * sumL) / (n * sumTT - sumT * sumT);
        EXPECT_NEAR (-60.0 / slope, c.seconds, 0.1 * c.seconds) << "note " << c.note << ", " << c.seconds << " s";
    }
}

TEST (Filter_ResonatorEngine, ColourSetsTheLoopLowPass)
{
    struct Case { float colour; float coefficient; };
    // The coefficient is 0.93 x (1 - colour)^1.5, about 0.329 at 0.5. A colour of -4 is limited to
    // 0.
    const Case cases[] { { 1.0f, 0.0f }, { 0.0f, 0.93f }, { 0.5f, 0.93f * std::pow (0.5f, 1.5f) }, { -4.0f, 0.93f } };

    for (const auto& c : cases)
    {
        ResonatorRig rig;
        rig.filterData.resonator.colour.base = c.colour;
        rig.runSine (rig.engine, 200.0);
        EXPECT_NEAR (pluck (rig, 4).getColourTarget(), c.coefficient, 1.0e-6f) << c.colour;
    }
}

TEST (Filter_ResonatorEngine, ResonatorsSumScaledBeforeTheOutputGain)
{
    // Resonator 1 alone at 0 dB and the output at 0 dB: the engine gives 0.12 x that
    // resonator's own output once the output gain has faded in.
    ResonatorRig rig;
    soloFirstResonator (rig.filterData);

    ResonatorUnitProc reference;
    reference.prepare (rig.spec);
    auto& referencePluck = reference.getResonator();
    // The reference gets by hand what the engine derives from the rig's settings: note 36 + 12,
    // and 2 x (0.5 - 1) = -1 semitone.
    referencePluck.setNoteAndFine (48, -1.0f);
    // A decay setting of 0.5 is 1.250005 seconds.
    referencePluck.setDecay (0.5f * 2.49999f + 1.0e-5f);
    referencePluck.setColour (0.999999f);
    reference.setPan (0.5f);
    reference.setLevelDecibels (0.0f);

    juce::AudioBuffer<float> expected (2, 512);
    for (int b = 0; b < 20; ++b)
    {
        rig.runSine (rig.engine, 330.0);
        // The reference works in place, so it needs its own copy of the input. Both sides must see
        // the same 20 blocks, because a resonator's output depends on what it was fed before.
        expected.makeCopyOf (rig.input, true);
        juce::dsp::AudioBlock<float> block (expected);
        reference.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    for (int channel : { 0, 1 })
        for (int i : { 0, 200, 511 })
            EXPECT_NEAR (rig.output.getSample (channel, i), 0.12f * expected.getSample (channel, i), 1.0e-5f) << i;

    // Every resonator off: silence.
    for (auto& resonator : rig.filterData.resonator.resonators)
        resonator.on = false;
    rig.runSine (rig.engine, 330.0);
    // The comparison is exact: a resonator switched off must not leave a ringing tail in the next
    // block.
    EXPECT_EQ (rig.output.getMagnitude (0, 512), 0.0f);
}

TEST (Filter_ResonatorEngine, InputFilterShapesWhatReachesTheResonators)
{
    // A positive lessThanOpen is the least reduction in dB; a negative one means the level must
    // stay within 1 dB of the open rig.
    struct Case { bool on; int type; float cutoff; double frequency; float lessThanOpen; };
    const Case cases[] {
        { true, 0, 0.0f, 3000.0, 30.0f },   // low-pass at 50 Hz
        { true, 7, 0.0f, 3000.0, 30.0f },   // unknown types low-pass
        { true, 1, 0.0f, 3000.0, -1.0f },   // high-pass at 50 Hz passes
        { true, 1, 1.0f, 200.0, 30.0f },    // high-pass at 10 kHz
        { true, 2, 0.0f, 3000.0, 20.0f },   // band-pass at 50 Hz
        { false, 0, 0.0f, 3000.0, -1.0f },  // off: nothing filtered
    };

    for (const auto& c : cases)
    {
        ResonatorRig open, filtered;
        auto& settings = filtered.filterData.resonator;
        settings.inFilterOn = c.on;
        settings.inFilterType = c.type;
        settings.inFilterCutoff.base = c.cutoff;

        // The open rig has the same resonators, so their own gain at this frequency cancels out
        // and the filter's effect remains.
        const float reduction = open.averageGainDecibels (c.frequency, 40) - filtered.averageGainDecibels (c.frequency, 40);
        if (c.lessThanOpen > 0.0f)
            EXPECT_GT (reduction, c.lessThanOpen) << c.type << " at " << c.frequency;
        else
            EXPECT_NEAR (reduction, 0.0f, 1.0f) << c.type << " at " << c.frequency;
    }

    // The cutoff glides to 10 kHz, or stops at 0.49 of a lower rate.
    for (double sampleRate : { 48000.0, 16000.0 })
    {
        ResonatorRig rig (sampleRate);
        rig.filterData.resonator.inFilterOn = true;
        rig.runSine (rig.engine, 1000.0, 30, 2.0f);
        const float top = Filter_ResonatorEngine::inputCutoff (1.0f); // about 10 kHz
        // At 16 kHz the limit is 0.49 x 16000 = 7840 Hz, below the setting's 10 kHz. The cutoff
        // setting itself is left as the rig has it, which has to match the 1 passed to
        // inputCutoff.
        EXPECT_NEAR (rig.engine.getInputFilterCutoff(), juce::jmin (top, 0.49f * (float) sampleRate), 1.0f) << sampleRate;
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate;
    }
}

TEST (Filter_ResonatorEngine, ExtremeSettingsAndModulationStayFiniteAtEverySampleRate)
{
    expectFiniteWithoutAllocationAtEveryRate<Filter_ResonatorEngine> ([] (ResonatorRig& rig, int block)
    {
        auto& settings = rig.filterData.resonator;
        settings.inFilterOn = block % 3 != 0;
        settings.inFilterType = block % 4;
        settings.inFilterCutoff.base = block % 2 == 0 ? 1.0f : -5.0f;
        settings.decay.base = 1.0f;
        settings.colour.base = block % 2 == 0 ? 0.0f : 1.0f;
        settings.outLevel.base = 1.0f;

        for (size_t k = 0; k < 5; ++k)
        {
            auto& resonator = settings.resonators[k];
            // Exactly one resonator is off in each block, and it changes from block to block:
            // index 0 in block 0, index 4 in block 1. Resonators are thus switched while they
            // ring.
            resonator.on = (block + (int) k) % 5 != 0;
            // Neighbours sit at opposite ends of the range and swap ends on each block, so the
            // pitch makes its largest jumps.
            resonator.note.base = (block + (int) k) % 2 == 0 ? 1.0e9f : -1.0e9f;
            resonator.fine.base = (float) (block % 3) - 1.0f;
            resonator.level.base = 1.0f;
            resonator.pan.base = (float) (k % 2);
        }

        // The modulation is set up once, in the first block, on top of settings that keep
        // changing.
        if (block == 0)
        {
            rig.modulate (settings.resonators[0].note, 20, 1.0e30f, 1.0f);
            rig.modulate (settings.resonators[1].note, 21, -1.0e30f, 1.0f);
            rig.modulate (settings.decay, 22, 1.0f, -1.0f);
        }
    });
}

TEST (Filter_ResonatorEngine, ChannelsBeyondTwoPassUnchanged)
{
    expectChannelsBeyondTwoPassUnchanged<Filter_ResonatorEngine> ([] (ResonatorRig& rig)
    {
        rig.filterData.resonator.inFilterOn = true;
        rig.filterData.resonator.inFilterType = 2;
    });
}
