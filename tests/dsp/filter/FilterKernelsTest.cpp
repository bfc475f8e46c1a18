// The fused filter kernels of each build this CPU runs, held sample by sample to today's
// units (tests/dsp/filter/reference) over noise, sines and steps at 44.1, 48 and 96 kHz, with
// the resonance up to its top and the cutoff, morph, drive and offset moving chunk by chunk.

#include "dsp/filter/kernels/FilterKernels.h"
#include "tests/dsp/filter/reference/FilterTestSignals.h"
#include "dsp/filter/ResoBandSvf.h"
#include "tests/dsp/filter/reference/DualChainRig.h"
#include "tests/dsp/filter/reference/ResoBandSvfReference.h"
#include "tests/dsp/filter/reference/FormantBankRig.h"
#include "tests/dsp/filter/reference/ResonatorRig.h"
#include "tests/dsp/filter/reference/XoverRig.h"
#include "tests/dsp/filter/reference/SvfChainRig.h"

#include <gtest/gtest.h>

namespace
{
using FilterKernels::Build;
using FilterTestSignals::Kind;

// SSE2 is taken without asking, AVX2 only when isAvailable() reports it. On a CPU without AVX2 the
// tests that loop over this list still pass, but they have then covered one build.
std::vector<Build> availableBuilds()
{
    std::vector<Build> builds { Build::sse2 };
    if (FilterKernels::isAvailable (Build::avx2))
        builds.push_back (Build::avx2);
    return builds;
}

// Anything but sse2 reads as "AVX2", so a third build would need a case of its own here to be
// named rightly in the traces.
const char* nameOf (Build build) { return build == Build::sse2 ? "SSE2" : "AVX2"; }

// A multiple of both 64 and 512: 128 chunks of 64 samples or 16 blocks of 512, so the loops below
// that step by 64 end exactly at the buffer's end with no short last chunk.
constexpr int numSamples = 8192;
} // namespace

TEST (FilterKernels, StateVariableEngineChunksFollowTodaysUnitsWithin100Decibels)
{
    struct Case { int drivePosition; bool moving; int blockSize; };
    // Besides the usual 64, the block sizes take in 512 with still settings, 37, which no vector
    // width divides, and single samples, where a kernel can lean on nothing but the state it
    // carried over.
    const Case cases[] {
        { 0, true, 64 }, { 1, true, 64 }, { 0, false, 512 }, { 1, true, 37 }, { 0, true, 1 },
    };

    for (const auto build : availableBuilds())
        for (const double sampleRate : FilterTestSignals::sampleRates)
            for (const auto kind : FilterTestSignals::allKinds)
                for (const auto& c : cases)
                {
                    SCOPED_TRACE (std::string (nameOf (build)) + " " + std::to_string (sampleRate) + " Hz "
                                  + FilterTestSignals::nameOf (kind) + ", drive position " + std::to_string (c.drivePosition)
                                  + (c.moving ? ", moving" : ", still") + ", blocks of " + std::to_string (c.blockSize));

                    // Both chains work in place, so each needs its own copy of the same input; the
                    // copy has to be taken before the first run overwrites it.
                    auto reference = FilterTestSignals::make (kind, sampleRate, numSamples);
                    auto fast = reference;
                    SvfChainRig::Reference referenceChain (sampleRate, 512);
                    SvfChainRig::Fast fastChain (sampleRate, 512, build);
                    // The two runs get equal arguments, so the settings follow the same course in
                    // both and what differs in the output comes from the chains themselves.
                    SvfChainRig::run (referenceChain, reference, c.blockSize, c.drivePosition, c.moving, sampleRate);
                    SvfChainRig::run (fastChain, fast, c.blockSize, c.drivePosition, c.moving, sampleRate);

                    // As amplitude ratios -100 dB is 0.00001 and -90 dB about 0.00003. The peak
                    // bound is the looser one, since a single sample may stray further than the
                    // signal does as a whole.
                    EXPECT_LT (FilterTestSignals::differenceDb (reference, fast), -100.0);
                    EXPECT_LT (FilterTestSignals::peakDifferenceDb (reference, fast), -90.0);
                }
}

// Drive position 2 stands apart from the 0 and 1 used above. With the filter and drive out of the
// path no tolerance is granted: the output has to match exactly, also in blocks of 100, which
// don't divide the 8192 samples evenly.
TEST (FilterKernels, StateVariableEngineWithoutFilterOrDriveResamplesBitForBit)
{
    for (const auto build : availableBuilds())
        for (const auto kind : FilterTestSignals::allKinds)
        {
            SCOPED_TRACE (std::string (nameOf (build)) + " " + FilterTestSignals::nameOf (kind));
            auto reference = FilterTestSignals::make (kind, 48000.0, numSamples);
            auto fast = reference;
            SvfChainRig::Reference referenceChain (48000.0, 512);
            SvfChainRig::Fast fastChain (48000.0, 512, build);
            SvfChainRig::run (referenceChain, reference, 100, 2, true, 48000.0);
            SvfChainRig::run (fastChain, fast, 100, 2, true, 48000.0);
            EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
        }
}

TEST (FilterKernels, StateVariableFilterAloneFollowsTodaysWithin100Decibels)
{
    for (const auto build : availableBuilds())
        for (const double sampleRate : FilterTestSignals::sampleRates)
            for (const auto kind : FilterTestSignals::allKinds)
            {
                SCOPED_TRACE (std::string (nameOf (build)) + " " + std::to_string (sampleRate) + " Hz "
                              + FilterTestSignals::nameOf (kind));
                auto reference = FilterTestSignals::make (kind, sampleRate, numSamples);
                auto fast = reference;
                // The buffer called reference doesn't hide the namespace of the same name, because
                // a name in front of :: is looked up among namespaces and types only.
                reference::MorphSvf referenceSvf;
                MorphSvf svf;
                referenceSvf.prepare ({ sampleRate, 512, 2 });
                svf.prepare ({ sampleRate, 512, 2 });
                // SvfChainRig::apply() sets a filter and a drive together, so it has to be given a
                // drive. These two are neither prepared nor run and have no part in the result.
                reference::KwOverDrive unusedReference;
                KwOverDrive unused;

                for (int start = 0, chunk = 0; start < numSamples; start += 64, ++chunk)
                {
                    // The settings depend on the chunk number and the sample rate alone, so
                    // computing them once and applying them to both filters keeps the two in step.
                    const auto settings = SvfChainRig::settingsFor (chunk, true, sampleRate);
                    SvfChainRig::apply (settings, referenceSvf, unusedReference);
                    SvfChainRig::apply (settings, svf, unused);

                    auto referenceBlock = juce::dsp::AudioBlock<float> (reference).getSubBlock ((size_t) start, 64);
                    auto fastBlock = juce::dsp::AudioBlock<float> (fast).getSubBlock ((size_t) start, 64);
                    referenceSvf.process (juce::dsp::ProcessContextReplacing<float> (referenceBlock));
                    // Only the setters and the state of svf are used here; the samples go straight
                    // to the kernel of the chosen build instead of through svf.process(). The
                    // kernel works in place on 64 samples from the two channel pointers, matching
                    // the block the reference filter has just replaced.
                    FilterKernels::svfBlock (build, svf.getKernelState(), fastBlock.getChannelPointer (0),
                                             fastBlock.getChannelPointer (1), 64);
                }

                EXPECT_LT (FilterTestSignals::differenceDb (reference, fast), -100.0);
                EXPECT_LT (FilterTestSignals::peakDifferenceDb (reference, fast), -90.0);
            }
}

// No build is chosen here, as the drive runs through its own process(). The lengths 61 and 3 leave
// a tail: 67 blocks of 61 cover 4087 of the 4096 samples. The last 9 stay as plain input in both
// buffers, so they match without testing anything.
TEST (FilterKernels, DriveInOnePassIsBitForBitTodays)
{
    for (const int length : { 64, 61, 3, 512 })
        for (const auto kind : FilterTestSignals::allKinds)
        {
            SCOPED_TRACE (std::to_string (length) + " " + FilterTestSignals::nameOf (kind));
            auto reference = FilterTestSignals::make (kind, 48000.0, 4096);
            reference.applyGain (4.0f); // into the clip at +-3 too
            auto fast = reference;
            reference::KwOverDrive referenceDrive;
            KwOverDrive drive;
            referenceDrive.prepare ({ 48000.0, 512, 2 });
            drive.prepare ({ 48000.0, 512, 2 });

            for (int start = 0, block = 0; start + length <= 4096; start += length, ++block)
            {
                // A new amount comes on every seventh block and -1 means "leave it", so the drive
                // is also run for six blocks without a setter call. The amounts go from 0 to 1:
                // block 0 gives 0, block 7 gives 0.7, block 14 gives 0.3 and block 21 gives 1.0.
                const float amount = block % 7 == 0 ? 0.1f * static_cast<float> (block % 11) : -1.0f;
                if (amount >= 0.0f)
                {
                    referenceDrive.setDrive (amount);
                    drive.setDrive (amount);
                }

                auto referenceBlock = juce::dsp::AudioBlock<float> (reference).getSubBlock ((size_t) start, (size_t) length);
                auto fastBlock = juce::dsp::AudioBlock<float> (fast).getSubBlock ((size_t) start, (size_t) length);
                referenceDrive.process (juce::dsp::ProcessContextReplacing<float> (referenceBlock));
                drive.process (juce::dsp::ProcessContextReplacing<float> (fastBlock));
            }

            EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
        }
}

TEST (FilterKernels, DualEngineChunksFollowTodaysUnitsBitForBitWithLaddersAndWithin100DecibelsWithFilters)
{
    using Stage = FilterKernels::DualFilterStage;
    // The pairs cover two equal filters in series and in parallel, and then one of each kind in
    // both orders, since a series chain may not treat the first and second place alike.
    const DualChainRig::Setup setups[] {
        { { Stage::stateVariable, Stage::stateVariable }, false, true },
        { { Stage::stateVariable, Stage::stateVariable }, true, true },
        { { Stage::ladder, Stage::ladder }, false, true },
        { { Stage::ladder, Stage::ladder }, true, true },
        { { Stage::stateVariable, Stage::ladder }, false, true },
        { { Stage::ladder, Stage::stateVariable }, true, false },
    };

    for (const auto build : availableBuilds())
        for (const double sampleRate : FilterTestSignals::sampleRates)
            for (const auto kind : FilterTestSignals::allKinds)
                for (const auto& setup : setups)
                {
                    // Exact equality is asked only when both places hold a ladder. One
                    // state-variable filter in the pair is enough to bring its small rounding
                    // differences into the output, and then the decibel bounds apply.
                    const bool laddersOnly = setup.kinds[0] == Stage::ladder && setup.kinds[1] == Stage::ladder;
                    SCOPED_TRACE (std::string (nameOf (build)) + " " + std::to_string (sampleRate) + " Hz "
                                  + FilterTestSignals::nameOf (kind) + ", kinds " + std::to_string (setup.kinds[0]) + " "
                                  + std::to_string (setup.kinds[1]) + (setup.parallel ? ", parallel" : ", series"));

                    auto reference = FilterTestSignals::make (kind, sampleRate, numSamples);
                    auto fast = reference;
                    DualChainRig::Reference referenceChain (sampleRate, 512);
                    DualChainRig::Fast fastChain (sampleRate, 512, build);
                    DualChainRig::run (referenceChain, reference, 64, setup, sampleRate);
                    DualChainRig::run (fastChain, fast, 64, setup, sampleRate);

                    if (laddersOnly)
                    {
                        EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
                    }
                    else
                    {
                        EXPECT_LT (FilterTestSignals::differenceDb (reference, fast), -100.0);
                        EXPECT_LT (FilterTestSignals::peakDifferenceDb (reference, fast), -90.0);
                    }
                }
}

TEST (FilterKernels, LadderCurveIsBitForBitTheFrameworksTable)
{
    juce::dsp::LookupTableTransform<float> theirs;
    LookupCurve ours;
    // One function, one range and one number of points go to both tables, so a difference can come
    // only from how they are filled or read.
    const auto tanh = [] (float x) { return std::tanh (x); };
    theirs.initialise (tanh, -5.0f, 5.0f, 128);
    ours.initialise (tanh, -5.0f, 5.0f, 128);

    // The sweep passes the table's range of -5 to 5 by 2 on either side, so the clamping at the
    // ends is compared too. Inside the range some two hundred inputs fall between neighbouring
    // points, which tests the interpolation. ASSERT stops at the first mismatch, where EXPECT
    // could report tens of thousands.
    for (float x = -7.0f; x <= 7.0f; x += 0.00037f)
        ASSERT_EQ (ours.processSample (x), theirs.processSample (x)) << x;
}

TEST (FilterKernels, FormantBankIsBitForBitTodaysFilterPasses)
{
    struct Case { int numChannels; int blockSize; bool moving; };
    const Case cases[] { { 2, 64, true }, { 2, 37, true }, { 1, 64, true }, { 2, 512, false }, { 2, 1, true } };

    for (const auto build : availableBuilds())
        for (const double sampleRate : FilterTestSignals::sampleRates)
            for (const auto kind : FilterTestSignals::allKinds)
                for (const auto& c : cases)
                {
                    SCOPED_TRACE (std::string (nameOf (build)) + " " + std::to_string (sampleRate) + " Hz "
                                  + FilterTestSignals::nameOf (kind) + ", " + std::to_string (c.numChannels)
                                  + " channels, blocks of " + std::to_string (c.blockSize) + (c.moving ? ", moving" : ""));

                    auto input = FilterTestSignals::make (kind, sampleRate, numSamples);
                    // The test signal is cut down to the channels of the case, so the mono case
                    // runs on the left channel alone. The copy for the fast bank is taken
                    // afterwards and gets the same layout.
                    juce::AudioBuffer<float> reference (c.numChannels, numSamples);
                    for (int channel = 0; channel < c.numChannels; ++channel)
                        reference.copyFrom (channel, 0, input, channel, 0, numSamples);
                    auto fast = reference;

                    // Here the channel count given to prepare() follows the case, so the mono bank
                    // is also prepared as mono.
                    const juce::dsp::ProcessSpec spec { sampleRate, 512, (juce::uint32) c.numChannels };
                    reference::VowelFilterBank referenceBank;
                    VowelFilterBank fastBank;
                    referenceBank.prepare (spec);
                    fastBank.prepare (spec);
                    FormantBankRig::run (referenceBank, reference, c.blockSize, c.moving);
                    // The bank's calls take no build argument, so the build is chosen for a scope
                    // instead. The object has to stay alive during the run below, and it ends with
                    // this pass of the loop, before the next case starts. The reference bank has
                    // already run by then.
                    const FilterKernels::ScopedBuild scoped (build);
                    FormantBankRig::run (fastBank, fast, c.blockSize, c.moving);

                    // Two silent outputs would be identical as well. Asking for a level above -60
                    // dB in the first channel makes sure the equality below speaks about sound.
                    EXPECT_GT (reference.getRMSLevel (0, 0, numSamples), 1.0e-3f);
                    EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
                }
}

TEST (FilterKernels, ResonatorIsBitForBitTodaysDelayLineFiltersPannerAndGain)
{
    struct Case { int numChannels; int blockSize; bool moving; };
    const Case cases[] { { 2, 64, true }, { 2, 37, true }, { 1, 64, true }, { 2, 512, false }, { 2, 1, true } };

    for (const double sampleRate : FilterTestSignals::sampleRates)
        for (const auto kind : FilterTestSignals::allKinds)
            for (const auto& c : cases)
            {
                SCOPED_TRACE (std::to_string (sampleRate) + " Hz " + FilterTestSignals::nameOf (kind) + ", "
                              + std::to_string (c.numChannels) + " channels, blocks of " + std::to_string (c.blockSize)
                              + (c.moving ? ", moving" : ""));

                auto input = FilterTestSignals::make (kind, sampleRate, numSamples);
                juce::AudioBuffer<float> reference (c.numChannels, numSamples);
                for (int channel = 0; channel < c.numChannels; ++channel)
                    reference.copyFrom (channel, 0, input, channel, 0, numSamples);
                auto fast = reference;

                // The spec says two channels even in the mono case, so that case also shows that a
                // unit prepared for stereo takes a buffer with one channel.
                const juce::dsp::ProcessSpec spec { sampleRate, 512, 2 };
                reference::ResonatorUnitProc referenceUnit;
                ResonatorUnitProc fastUnit;
                referenceUnit.prepare (spec);
                fastUnit.prepare (spec);
                // Delay lines and filters carry their memory from block to block, so a unit is
                // prepared once and then fed the whole signal. An early difference would go round
                // in the feedback and show in later blocks too.
                ResonatorRig::run (referenceUnit, reference, c.blockSize, c.moving);
                ResonatorRig::run (fastUnit, fast, c.blockSize, c.moving);

                EXPECT_GT (reference.getRMSLevel (0, 0, numSamples), 1.0e-3f);
                EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
            }
}

TEST (FilterKernels, CrossoverBandIsBitForBitTodaysChain)
{
    for (const double sampleRate : FilterTestSignals::sampleRates)
        for (const auto kind : FilterTestSignals::allKinds)
            for (const int blockSize : { 64, 37, 512 })
            {
                SCOPED_TRACE (std::to_string (sampleRate) + " Hz " + FilterTestSignals::nameOf (kind) + ", blocks of "
                              + std::to_string (blockSize));

                // Four times the usual length, 32768 samples: about 0.74 seconds at 44.1 kHz and
                // 0.34 seconds at 96 kHz. It gives the band's delay and moving settings longer to
                // act.
                auto reference = FilterTestSignals::make (kind, sampleRate, 4 * numSamples);
                auto fast = reference;
                const juce::dsp::ProcessSpec spec { sampleRate, 512, 2 };
                reference::XoverBandProc referenceBand;
                XoverBandProc fastBand;
                referenceBand.prepare (spec);
                fastBand.prepare (spec);
                XoverRig::run (referenceBand, reference, blockSize, true);
                XoverRig::run (fastBand, fast, blockSize, true);

                EXPECT_GT (reference.getRMSLevel (0, 0, reference.getNumSamples()), 1.0e-3f);
                EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
            }
}

TEST (FilterKernels, ThreeBandSplitIsBitForBitTheFrameworksSections)
{
    for (const double sampleRate : FilterTestSignals::sampleRates)
        for (const auto kind : FilterTestSignals::allKinds)
        {
            SCOPED_TRACE (std::to_string (sampleRate) + " Hz " + FilterTestSignals::nameOf (kind));
            const auto input = FilterTestSignals::make (kind, sampleRate, numSamples);
            // The six channels are three stereo pairs: 0 and 1 hold the lows, 2 and 3 the mids, 4
            // and 5 the highs. A single comparison at the end then covers all three bands.
            juce::AudioBuffer<float> reference (6, numSamples), fast (6, numSamples);
            XoverRig::ReferenceSplit referenceSplit (sampleRate);
            ThreeBandSplitter splitter;
            splitter.prepare (sampleRate);

            for (int start = 0, block = 0; start < numSamples; start += 64, ++block)
            {
                const auto cutoffs = XoverRig::cutoffsFor (block, true, sampleRate);
                // The reference gets both cutoffs in every chunk, changed or not, before it
                // processes that chunk.
                referenceSplit.setCutoffs (cutoffs);
                float* referenceLows[2] { reference.getWritePointer (0, start), reference.getWritePointer (1, start) };
                float* referenceMids[2] { reference.getWritePointer (2, start), reference.getWritePointer (3, start) };
                float* referenceHighs[2] { reference.getWritePointer (4, start), reference.getWritePointer (5, start) };
                referenceSplit.process (input.getReadPointer (0, start), input.getReadPointer (1, start), referenceLows,
                                        referenceMids, referenceHighs, 64);

                // The splitter is told only of a cutoff that differs from the one it holds. When a
                // value repeats, equal output also shows that leaving out the call changes
                // nothing. The comparison is exact on purpose: even the smallest step has to reach
                // the splitter, or it would drift from the reference.
                if (cutoffs.first != splitter.getLowCutoff())
                    splitter.setLowCutoff (cutoffs.first);
                if (cutoffs.second != splitter.getHighCutoff())
                    splitter.setHighCutoff (cutoffs.second);

                float* lows[2] { fast.getWritePointer (0, start), fast.getWritePointer (1, start) };
                float* mids[2] { fast.getWritePointer (2, start), fast.getWritePointer (3, start) };
                float* highs[2] { fast.getWritePointer (4, start), fast.getWritePointer (5, start) };
                // The input is const and both splits write to buffers of their own, so the second
                // reads the same samples as the first.
                splitter.process (input.getReadPointer (0, start), input.getReadPointer (1, start), lows, mids, highs, 64);
            }

            EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
        }
}

TEST (FilterKernels, ThreeBandPassesInOnePassAreBitForBitTodaysBands)
{
    for (const auto build : availableBuilds())
        for (const double sampleRate : FilterTestSignals::sampleRates)
            for (const auto kind : FilterTestSignals::allKinds)
            {
                SCOPED_TRACE (std::string (nameOf (build)) + " " + std::to_string (sampleRate) + " Hz " + FilterTestSignals::nameOf (kind));
                const auto input = FilterTestSignals::make (kind, sampleRate, numSamples);
                juce::AudioBuffer<float> reference (6, numSamples), fast (6, numSamples);
                std::array<reference::ResoBandSvf, 3> referenceBands;
                std::array<ResoBandSvf, 3> bands;
                for (size_t b = 0; b < 3; ++b)
                {
                    referenceBands[b].prepare ({ sampleRate, 512, 2 });
                    bands[b].prepare ({ sampleRate, 512, 2 });
                }

                for (int start = 0, chunk = 0; start < numSamples; start += 64, ++chunk)
                {
                    // Built anew for each chunk and filled band by band below; the kernel call has
                    // to wait until all three bands have put in their coefficients, states and
                    // outputs.
                    FilterKernels::ResoBandsState state {};
                    float* outputs[6];

                    for (size_t b = 0; b < 3; ++b)
                    {
                        // Each band sweeps its own part of the range, its Q up to the engine's 12.
                        const float cutoff = static_cast<float> (100.0 * std::pow (50.0, 0.5 + 0.5 * std::sin (chunk * 0.03 + 2.0 * (double) b)));
                        // The sines keep the cutoff between 100 and 5000 Hz and the Q between
                        // 0.707 and 12. For band 0 in chunk 0 both sines are 0, which gives 100
                        // times the root of 50, about 707 Hz, and a Q of 0.707 + 5.6465, about
                        // 6.35. The offsets by band keep the three apart.
                        const float q = static_cast<float> (0.707 + 11.293 * (0.5 + 0.5 * std::sin (chunk * 0.021 + (double) b)));
                        bands[b].setCutoff (cutoff);
                        bands[b].setQ (q);
                        // Has to follow both setters and come before getStepCoefficients() below,
                        // so that the kernel gets this chunk's cutoff and Q.
                        bands[b].updateCoefficients();
                        referenceBands[b].setCutoff (cutoff);
                        referenceBands[b].setQ (q);
                        referenceBands[b].updateCoefficients();

                        // A view of this band's pair of channels from start onwards, with no
                        // samples of its own. The input is copied into it first because the
                        // reference band replaces what it is given, and all three bands need the
                        // unfiltered input.
                        juce::dsp::AudioBlock<float> part (reference.getArrayOfWritePointers() + 2 * b, 2, (size_t) start, 64);
                        part.copyFrom (juce::dsp::AudioBlock<const float> (input).getSubBlock ((size_t) start, 64));
                        referenceBands[b].process (juce::dsp::ProcessContextReplacing<float> (part));

                        // The fast bands never process anything themselves; they supply
                        // coefficients and hold the filter memory. Nothing is copied back into
                        // them after the kernel call, so that memory lasts from chunk to chunk
                        // only through what getFirstStates() and getSecondStates() hand over.
                        const auto coefficients = bands[b].getStepCoefficients();
                        std::copy (coefficients.begin(), coefficients.end(), state.coefficients[b]);
                        state.firstStates[b] = bands[b].getFirstStates();
                        state.secondStates[b] = bands[b].getSecondStates();
                        // Outputs go in pairs by band, left then right: band 1 fills places 2 and
                        // 3, matching the channels that the reference band writes.
                        outputs[2 * b] = fast.getWritePointer ((int) (2 * b), start);
                        outputs[2 * b + 1] = fast.getWritePointer ((int) (2 * b + 1), start);
                    }

                    // One call runs the three bands over the same two input channels, in place of
                    // three separate passes.
                    FilterKernels::resoBands (build, state, input.getReadPointer (0, start), input.getReadPointer (1, start),
                                              outputs, 64);
                }

                EXPECT_TRUE (FilterTestSignals::identical (reference, fast));
            }
}
