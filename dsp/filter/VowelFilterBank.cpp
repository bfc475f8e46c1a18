/*
 * Sums four weighted formant filters in place. For each block, process first lays out the values
 * of the band gain, weight and output gain ramps, then goes through the audio in sub-blocks: each
 * band moves its glide and Q on, hands over coefficients and state pointers, and the kernel
 * filters, weights and sums. prepare must come first, as it sizes the buffers that process writes
 * into.
 */
#include "dsp/filter/VowelFilterBank.h"

#include "dsp/filter/kernels/FilterKernels.h"

#include <cmath>

VowelFilterBank::VowelFilterBank()
{
    outputGain.setRampDurationSeconds (0.05);
    outputGain.setGainLinear (0.0f);
}

void VowelFilterBank::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto samples = (size_t) spec.maximumBlockSize;
    bandGainLanes.assign (samples * FilterKernels::FormantBankState::bandGainLanes, 0.0f);
    weightLanes.assign (samples * 8, 0.0f);
    outputGains.assign (samples, 0.0f);

    // The ramp takes whole steps: at 44100 Hz, 0.005 s gives 220.5, floored to 220.
    for (auto& weight : weights)
        weight.reset (static_cast<int> (std::floor (0.005 * spec.sampleRate)));

    // The kernel runs a left and a right lane for each section even on a mono block, so each
    // filter needs both channels' states.
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };

    for (auto& filter : filters)
    {
        filter.prepare (stereo);
        filter.setGlide (0.1f);
    }

    outputGain.prepare (stereo);
    reset();
}

void VowelFilterBank::reset()
{
    for (auto& weight : weights)
        weight.setCurrentAndTargetValue (weight.getTargetValue());

    for (auto& filter : filters)
        filter.reset();

    outputGain.reset();
}

void VowelFilterBank::process (const juce::dsp::AudioBlock<float>& io) noexcept
{
    if (io.getNumChannels() == 0)
        return;

    using Bank = FilterKernels::FormantBankState;
    // Samples past the prepared length are left as they came in, since the buffers hold no gains
    // for them.
    const auto n = juce::jmin (io.getNumSamples(), outputGains.size());
    float* left = io.getChannelPointer (0);
    float* right = io.getNumChannels() > 1 ? io.getChannelPointer (1) : nullptr;
    Bank bank {};

    // Each ramp's values for the block, laid out as the loop's lanes take them, or once when
    // none of a kind moves. The ramps of a kind move side by side, sample by sample: each is
    // a chain of additions of its own, so they overlap.
    struct Lane
    {
        juce::SmoothedValue<float>* ramp;
        bool moving;
        size_t lane;
    };

    const auto layOut = [n] (Lane* ramps, size_t numRamps, float* lanes, size_t stride)
    {
        // On copies, which the stores into the lanes cannot touch, so their states stay close.
        juce::SmoothedValue<float> moving[Bank::numSections];
        for (size_t r = 0; r < numRamps; ++r)
            moving[r] = *ramps[r].ramp;

        // With stride 0 the kernel reads the same row for each sample, so one is enough. Once one
        // ramp of a kind moves, the resting ones fill n rows too.
        const size_t rows = stride == 0 ? 1 : n;
        for (size_t i = 0; i < rows; ++i)
        {
            float* row = lanes + i * stride;
            for (size_t r = 0; r < numRamps; ++r)
            {
                const auto lane = ramps[r].lane;
                // Left and right share a gain. A ramp that ends inside the block goes on giving
                // its target from getNextValue.
                row[lane] = row[lane + 1] = ramps[r].moving ? moving[r].getNextValue() : moving[r].getTargetValue();
            }
        }

        // The copies have moved on; without this the ramps would start the next block where they
        // started this one.
        for (size_t r = 0; r < numRamps; ++r)
            *ramps[r].ramp = moving[r];
    };

    Lane bandRamps[Bank::numSections], weightRamps[numFilters];
    bool bandsMove = false, weightsMove = false;

    for (int f = 0; f < numFilters; ++f)
    {
        // Filters 0 to 3 take lanes 0, 2, 4 and 6 of a group of eight, and band b adds 8 b: filter
        // 3, band 2 lands in lanes 22 and 23.
        const auto pairLane = (size_t) (4 * (f / 2) + 2 * (f % 2));

        for (int b = 0; b < Bank::numBands; ++b)
        {
            auto& ramp = filters[(size_t) f].getBand (b).getGainRamp();
            bandRamps[f * Bank::numBands + b] = { &ramp, ramp.isSmoothing(), (size_t) (8 * b) + pairLane };
            bandsMove = bandsMove || ramp.isSmoothing();
        }

        auto& weight = weights[(size_t) f];
        weightRamps[f] = { &weight, weight.isSmoothing(), pairLane };
        weightsMove = weightsMove || weight.isSmoothing();
    }

    bank.bandGainStride = bandsMove ? (size_t) Bank::bandGainLanes : 0;
    bank.weightStride = weightsMove ? 8 : 0;
    bank.outputGainStride = outputGain.isSmoothing() ? 1 : 0;
    layOut (bandRamps, Bank::numSections, bandGainLanes.data(), bank.bandGainStride);
    layOut (weightRamps, numFilters, weightLanes.data(), bank.weightStride);

    if (bank.outputGainStride == 1)
        outputGain.takeGains (outputGains.data(), n);
    else
        outputGains[0] = outputGain.getGainLinear();

    bank.bandGains = bandGainLanes.data();
    bank.weights = weightLanes.data();

    for (size_t start = 0; start < n; start += VowelFormantBand::subBlockLength)
    {
        const auto length = juce::jmin ((size_t) VowelFormantBand::subBlockLength, n - start);

        for (int f = 0; f < numFilters; ++f)
            for (int b = 0; b < Bank::numBands; ++b)
            {
                const int section = f * Bank::numBands + b;
                auto& band = filters[(size_t) f].getBand (b);
                // This must precede getStepCoefficients, which reads what it works out. It runs
                // once per sub-block, however short: 100 samples make 32, 32, 32 and 4, so four
                // glide steps.
                band.startSubBlock();
                const auto coefficients = band.getStepCoefficients();
                std::copy (coefficients.begin(), coefficients.end(), bank.coefficients[section]);
                // These point into the band itself: the kernel writes the states back through
                // them, ready for the next sub-block.
                bank.firstStates[section] = band.getFirstStates();
                bank.secondStates[section] = band.getSecondStates();
            }

        auto part = bank;
        part.bandGains += start * bank.bandGainStride;
        part.weights += start * bank.weightStride;
        part.outputGains = outputGains.data() + start * bank.outputGainStride;
        FilterKernels::formantBank (part, left + start, right != nullptr ? right + start : nullptr, length);
    }
}
