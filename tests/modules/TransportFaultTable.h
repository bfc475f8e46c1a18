#pragma once

// What both module loaders play as a host whose transport goes wrong for a moment: a tempo that
// is no tempo (NaN, infinite, 0, negative) or an extreme one for a few blocks, then 120 BPM
// again, alone, followed by a stop or followed by a suspend and resume. Each runs on a state
// with one tempo-synced clock on the filter: each kind of clocked modulation unit on the
// state-variable cutoff (downwards: the default cutoff stands near the top of its range), and the
// band-pass and formant engines' own synced LFOs. A twin whose
// host kept 120 BPM throughout is the reference.

#include "LoaderNoise.h"
#include "StateChunkText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace transportfaults
{
constexpr int blockLength = 512;
constexpr double sampleRate = 48000.0;
constexpr int faultStart = 10, faultBlocks = 4, totalBlocks = 70;
/** Where a tempo the module takes (an extreme one) has been left behind for long enough. */
constexpr int settledBlock = 30;

/** One host block: the transport the host reports, and whether the host suspends the module
    and resumes it before the block. The host's own position moves at 120 BPM while it plays,
    whatever tempo it reports. */
struct HostBlock
{
    bool playing;
    double ppq;
    double samplePosition;
    double tempo;
    bool suspendBefore;
};

enum class FollowUp { none, stop, suspend };

struct Fault
{
    const char* name;
    double tempo;
    bool held; // not a tempo: the one before it holds, so the fault is not heard at all
};

const Fault faults[] {
    { "NaN", std::numeric_limits<double>::quiet_NaN(), true },
    { "+inf", std::numeric_limits<double>::infinity(), true },
    { "-inf", -std::numeric_limits<double>::infinity(), true },
    { "0", 0.0, true },
    { "-120", -120.0, true },
    { "1e9", 1.0e9, false },
    { "1e-30", 1.0e-30, false },
};

struct Kind
{
    const char* name;
    std::vector<statechunk::Edit> edits;
    bool drawsValues; // its values differ from instance to instance; its movement does not
};

const Kind kinds[] {
    { "LFO", { { "modmain", "M_Z0_b0", "MOD:10" }, { "modmain", "M_A0_h0", "1" }, { "modmain", "M_A0_j0", "9" },
               { "filtermain", "A1_a1", "1" }, { "filtermain", "A1_a2", "-0.5" } }, false },
    // The cutoff's range (0.2 to 0.7) lies where the sine's level follows it, so that every draw
    // moves it: up to 1.0, one render in several hundred drew only values where the filter is
    // flat and, its level still, read as a clock that stopped.
    { "random", { { "modmain", "M_Z0_b0", "MOD:90" }, { "modmain", "M_B0_h0", "1" }, { "modmain", "M_B0_j0", "13" },
                  { "filtermain", "A1_a1", "9" }, { "filtermain", "A1_a2", "0.5" }, { "KWCORVELFREE", "A1_a0", "0.2" } }, true },
    { "step sequencer", { { "modmain", "M_Z0_b0", "MOD:250" }, { "modmain", "M_E0_j0", "12" }, { "modmain", "M_E0_l1", "0.9" },
                          { "modmain", "M_E0_l2", "0.4" }, { "modmain", "M_E0_l4", "0.7" }, { "modmain", "M_E0_l6", "1" },
                          { "filtermain", "A1_a1", "25" }, { "filtermain", "A1_a2", "-0.5" } }, false },
    { "shaper", { { "modmain", "M_Z0_b0", "MOD:290" }, { "modmain", "M_F0_h0", "1" }, { "modmain", "M_F0_j0", "9" },
                  { "filtermain", "A1_a1", "29" }, { "filtermain", "A1_a2", "-0.5" } }, false },
    { "2-D LFO", { { "modmain", "M_Z0_b0", "MOD:330" }, { "modmain", "M_G0_h0", "1" }, { "modmain", "M_G0_j0", "9" },
                   { "filtermain", "A1_a1", "33" }, { "filtermain", "A1_a2", "-0.5" } }, false },
    { "gate sequencer", { { "modmain", "M_Z0_b0", "MOD:490" }, { "modmain", "M_I0_l0", "1" }, { "modmain", "M_I0_l3", "1" },
                          { "modmain", "M_I0_l5", "1" }, { "modmain", "M_I0_l6", "1" }, { "filtermain", "A1_a1", "49" },
                          { "filtermain", "A1_a2", "-0.5" } }, false },
    { "band-pass LFO", { { "KWCORVELFREE", "A0_e0", "1" }, { "filtermain", "A2_h0", "1" }, { "filtermain", "A2_j0", "5" },
                         { "filtermain", "A2_p0", "1" } }, false },
    { "formant LFO", { { "KWCORVELFREE", "A0_e0", "4" }, { "filtermain", "A5_v0", "1" }, { "filtermain", "A5_w0", "1" },
                       { "filtermain", "A5_l0", "5" }, { "filtermain", "A5_m0", "1" } }, false },
};

/** The kind's state: the default state with its edits. Empty when an edit finds no element. */
inline std::vector<char> stateFor (std::vector<char> chunk, const Kind& kind)
{
    return statechunk::applyEdits (chunk, kind.edits) ? chunk : std::vector<char>();
}

/** The host's blocks: playing from the start at 120 BPM, the fault's tempo in its blocks, then
    the follow-up: a stop of two blocks (the position waits), or a suspend and resume. */
inline std::vector<HostBlock> timeline (const Fault* fault, FollowUp followUp)
{
    std::vector<HostBlock> blocks;
    double ppq = 0.0, samplePosition = 0.0;
    for (int block = 0; block < totalBlocks; ++block)
    {
        const int afterFault = block - (faultStart + faultBlocks);
        const bool faulty = fault != nullptr && block >= faultStart && afterFault < 0;
        const bool playing = ! (followUp == FollowUp::stop && afterFault >= 0 && afterFault < 2);
        blocks.push_back ({ playing, ppq, samplePosition, faulty ? fault->tempo : 120.0,
                            followUp == FollowUp::suspend && afterFault == 0 });
        if (playing)
        {
            ppq += blockLength / sampleRate * 2.0;
            samplePosition += blockLength;
        }
    }
    return blocks;
}

/** What the host plays in: noise on both main channels, or for a kind that draws its values a
    sine of exactly 16 cycles a block, whose level through a filter that stands still is the
    same in every block. */
inline std::vector<std::vector<float>> input (const Kind& kind)
{
    constexpr double cyclesPerSample = 16.0 / blockLength;
    std::vector<std::vector<float>> signal (2, std::vector<float> (static_cast<size_t> (totalBlocks * blockLength)));
    unsigned state = 7;
    for (auto& channel : signal)
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = kind.drawsValues ? 0.3f * static_cast<float> (std::sin (2.0 * 3.14159265358979 * cyclesPerSample * static_cast<double> (i)))
                                          : nextNoise (state, 0.3f);
    return signal;
}

using Output = std::vector<std::vector<float>>;
/** A loader's run of a state through the host's blocks; empty when it could not run them. */
using Render = std::function<Output (const std::vector<char>& state, const std::vector<HostBlock>& blocks,
                                     const Output& input)>;

/** The RMS of the difference against the reference's from a block on, relative to the
    reference's, in dB. */
inline double differenceDecibels (const Output& reference, const Output& other, int fromBlock)
{
    double difference = 0.0, signal = 0.0;
    for (size_t channel = 0; channel < reference.size(); ++channel)
        for (auto i = static_cast<size_t> (fromBlock * blockLength); i < reference[channel].size(); ++i)
        {
            const double r = reference[channel][i];
            difference += (other[channel][i] - r) * (other[channel][i] - r);
            signal += r * r;
        }
    return 10.0 * std::log10 (std::fmax (difference, 1.0e-30) / std::fmax (signal, 1.0e-30));
}

/** How many blocks from a block on differ in level by more than 1 % from the block before. */
inline int levelChanges (const Output& output, int fromBlock)
{
    int changes = 0;
    double previous = -1.0;
    for (int block = fromBlock; block < totalBlocks; ++block)
    {
        double sum = 0.0;
        for (int i = 0; i < blockLength; ++i)
            sum += static_cast<double> (output[0][(size_t) (block * blockLength + i)]) * output[0][(size_t) (block * blockLength + i)];
        const double level = std::sqrt (sum / blockLength);
        changes += previous >= 0.0 && std::abs (level - previous) > 0.01 * std::max (previous, 1.0e-6) ? 1 : 0;
        previous = level;
    }
    return changes;
}

inline bool finiteWithinClip (const Output& output)
{
    for (const auto& channel : output)
        for (float sample : channel)
            if (! (std::abs (sample) <= 20.0f))
                return false;
    return true;
}

inline const char* describe (FollowUp followUp)
{
    switch (followUp)
    {
        case FollowUp::none:    return "then 120";
        case FollowUp::stop:    return "then a stop";
        case FollowUp::suspend: return "then a suspend and resume";
    }
    return "";
}

/** Runs the table; `check` reports each row's outcome, `nextRowRuns` picks the rows a run is
    limited to. */
inline void run (const std::vector<char>& defaultState, const Render& render,
                 const std::function<void (bool, const std::string&)>& check, const std::function<bool()>& nextRowRuns)
{
    for (const auto& kind : kinds)
    {
        const auto state = stateFor (defaultState, kind);
        check (! state.empty(), std::string (kind.name) + ": the state takes its settings");
        if (state.empty())
            continue;

        for (const auto followUp : { FollowUp::none, FollowUp::stop, FollowUp::suspend })
        {
            const auto signal = input (kind);
            Output reference;
            for (const auto& fault : faults)
            {
                if (! nextRowRuns())
                    continue;

                if (reference.empty())
                {
                    reference = render (state, timeline (nullptr, followUp), signal);
                    check (reference.size() == 2 && finiteWithinClip (reference),
                           std::string (kind.name) + ", " + describe (followUp) + ": the reference plays");
                    if (reference.size() != 2)
                        break;
                }

                const auto what = std::string (kind.name) + ", tempo " + fault.name + " for " + std::to_string (faultBlocks)
                                  + " blocks, " + describe (followUp);
                const auto output = render (state, timeline (&fault, followUp), signal);
                const bool played = output.size() == 2 && finiteWithinClip (output);
                check (played, what + ": every sample finite and within the clip");
                if (! played)
                    continue;

                if (kind.drawsValues)
                {
                    // Its values are its own, drawn about twenty times a second: a clock that
                    // runs changes the sine's level through the cutoff time and again, one that
                    // stopped leaves it as it is.
                    const auto changes = levelChanges (output, settledBlock);
                    const auto twins = levelChanges (reference, settledBlock);
                    check (changes >= 2 && twins >= 2, what + ": the cutoff keeps moving (" + std::to_string (changes)
                                                          + " blocks change level, " + std::to_string (twins)
                                                          + " of the twin's)");
                    continue;
                }

                const int from = fault.held ? 0 : settledBlock;
                const auto difference = differenceDecibels (reference, output, from);
                check (difference < -90.0, what + ": from block " + std::to_string (from) + " as the twin whose host kept 120 ("
                                               + std::to_string (difference) + " dB)");
            }
        }
    }
}
} // namespace transportfaults
