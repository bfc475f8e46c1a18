#pragma once

// What both module loaders play as a host that loads a state from its own thread: an offline
// render or a project export that loads and plays at once, and a host that loads while its
// audio thread plays. Each row is the default state with the settings of one part of what the
// engines run: each kind of modulation unit on the filter, the control sequencer, each filter
// engine with settings of its own, the effect rack. A load is heard whole from the next block:
// played at once, it sounds as once the module's message thread has run, every time; loaded
// while blocks run, each block is wholly one state or the other.

#include "LoaderNoise.h"
#include "StateChunkText.h"
#include "../support/LoadSwitchSearch.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace stateloads
{
constexpr int blockLength = 512;
constexpr double sampleRate = 48000.0;
/** Long enough for today's loads to have lasted past: a late state would be heard for longer. */
constexpr int renderBlocks = 40;

struct Row
{
    const char* name;
    std::vector<statechunk::Edit> edits;
    /** Whole elements added to the first element of a tag: unit trees with their own children,
        the control sequencer's patterns. */
    std::vector<std::pair<const char*, const char*>> children;
};

// Units write the modulation bus channel of their index (XY pads and 2-D LFOs two, from their
// index on); a filter slot names channel c as c + 1. A chain token is (unit index + 1) * 10.
const Row rows[] {
    { "LFO", { { "modmain", "M_Z0_b0", "MOD:10" }, { "modmain", "M_A0_h0", "1" }, { "modmain", "M_A0_j0", "9" },
               { "modmain", "M_A0_g0", "2" }, { "modmain", "M_A0_o0", "0.8" }, { "filtermain", "A1_a1", "1" },
               { "filtermain", "A1_a2", "-0.5" } }, {} },
    // Its clock is so slow that it draws nothing while it plays: what it holds, bipolar, is the
    // same in every instance (each draws its own values).
    { "random", { { "modmain", "M_Z0_b0", "MOD:90" }, { "modmain", "M_B0_c0", "1" }, { "modmain", "M_B0_h0", "1" },
                  { "modmain", "M_B0_j0", "0" }, { "modmain", "M_B0_m0", "0.8" }, { "filtermain", "A1_a1", "9" },
                  { "filtermain", "A1_a2", "0.6" }, { "KWCORVELFREE", "A1_a0", "0.6" } }, {} },
    { "envelope follower", { { "modmain", "M_Z0_b0", "MOD:130" }, { "modmain", "M_C0_d0", "0.9" }, { "modmain", "M_C0_e0", "0.2" },
                             { "modmain", "M_C0_f0", "0.6" }, { "filtermain", "A1_a1", "13" }, { "filtermain", "A1_a2", "-0.7" } }, {} },
    { "XY pad", { { "modmain", "M_Z0_b0", "MOD:170" }, { "modmain", "M_D0_c0", "0.1" }, { "modmain", "M_D0_d0", "0.9" },
                  { "filtermain", "A1_a1", "17" }, { "filtermain", "A1_a2", "0.8" }, { "filtermain", "A1_b1", "18" },
                  { "filtermain", "A1_b2", "0.5" } }, {} },
    { "step sequencer", { { "modmain", "M_Z0_b0", "MOD:250" }, { "modmain", "M_E0_j0", "12" }, { "modmain", "M_E0_l0", "0.6" },
                          { "modmain", "M_E0_l1", "0.9" }, { "modmain", "M_E0_l2", "0.4" }, { "modmain", "M_E0_l4", "0.7" },
                          { "modmain", "M_E0_l6", "1" }, { "filtermain", "A1_a1", "25" }, { "filtermain", "A1_a2", "-0.5" } }, {} },
    { "shaper", { { "modmain", "M_Z0_b0", "MOD:290" }, { "filtermain", "A1_a1", "29" }, { "filtermain", "A1_a2", "-0.6" } },
      { { "modmain", "<M_F0_ M_F0_h0=\"1\" M_F0_j0=\"10\" M_F0_g0=\"0.7\"><editorvt M_F0_s_x1=\"0\" M_F0_s_y1=\"0.1\" "
                     "M_F0_s_c1=\"0\" M_F0_s_x2=\"0.3\" M_F0_s_y2=\"1\" M_F0_s_c2=\"0.5\" M_F0_s_x3=\"0.7\" M_F0_s_y3=\"0\" "
                     "M_F0_s_c3=\"-0.5\"/></M_F0_>" } } },
    { "2-D LFO", { { "modmain", "M_Z0_b0", "MOD:330" }, { "modmain", "M_G0_h0", "1" }, { "modmain", "M_G0_j0", "9" },
                   { "modmain", "M_G0_s0", "2" }, { "modmain", "M_G0_m0", "0.8" }, { "filtermain", "A1_a1", "33" },
                   { "filtermain", "A1_a2", "-0.5" }, { "filtermain", "A1_c1", "34" }, { "filtermain", "A1_c2", "0.6" } }, {} },
    { "macro", { { "modmain", "M_Z0_b0", "MOD:410" }, { "modmain", "M_H0_e0", "0.9" }, { "modmain", "M_H0_d0", "1" },
                 { "filtermain", "A1_a1", "41" }, { "filtermain", "A1_a2", "-0.6" } }, {} },
    { "gate sequencer", { { "modmain", "M_Z0_b0", "MOD:490" }, { "modmain", "M_I0_l0", "1" }, { "modmain", "M_I0_l3", "1" },
                          { "modmain", "M_I0_l5", "1" }, { "modmain", "M_I0_l6", "1" }, { "filtermain", "A1_a1", "49" },
                          { "filtermain", "A1_a2", "-0.5" } }, {} },
    { "math", { { "modmain", "M_Z0_b0", "MOD:10 530" }, { "modmain", "M_A0_h0", "1" }, { "modmain", "M_A0_j0", "9" },
                { "modmain", "M_J0_c0", "1" }, { "modmain", "M_J0_i0", "0.7" }, { "modmain", "M_J0_l0", "0.9" },
                { "filtermain", "A1_a1", "53" }, { "filtermain", "A1_a2", "-0.6" } }, {} },
    // The sequencer on, its first pattern switching lane 1, which gates an LFO on the cutoff.
    { "control sequencer", { { "trigseq", "A6_g0", "1" }, { "trigseq", "A6_d0", "11" }, { "modmain", "M_Z0_b0", "MOD:10" },
                             { "modmain", "M_A0_0", "1" }, { "modmain", "M_A0_h0", "1" }, { "modmain", "M_A0_j0", "9" },
                             { "filtermain", "A1_a1", "1" }, { "filtermain", "A1_a2", "-0.6" } },
      { { "trigseq", "<gridptrn1 r0=\"0_0_2\" r1=\"0_5_3\" r2=\"0_11_1\"/>" } } },
    { "state-variable engine", { { "KWCORVELFREE", "A0_e0", "0" }, { "KWCORVELFREE", "A1_b0", "0.6" }, { "KWCORVELFREE", "A1_c0", "0.4" },
                                 { "modmain", "M_Z0_b0", "MOD:10" }, { "modmain", "M_A0_h0", "1" }, { "modmain", "M_A0_j0", "9" },
                                 { "filtermain", "A1_c1", "1" }, { "filtermain", "A1_c2", "0.5" } }, {} },
    { "band-pass engine", { { "KWCORVELFREE", "A0_e0", "1" }, { "KWCORVELFREE", "A2_e0", "0.5" }, { "filtermain", "A2_h0", "1" },
                            { "filtermain", "A2_j0", "5" }, { "filtermain", "A2_p0", "1" }, { "filtermain", "A2_w0", "0.3" },
                            { "filtermain", "A2_x0", "0.7" } }, {} },
    { "dual engine", { { "KWCORVELFREE", "A0_e0", "2" }, { "modmain", "M_Z0_b0", "MOD:10" }, { "modmain", "M_A0_h0", "1" },
                       { "modmain", "M_A0_j0", "9" }, { "filtermain", "A3_d1", "1" }, { "filtermain", "A3_d2", "-0.6" },
                       { "filtermain", "A3_e1", "1" }, { "filtermain", "A3_e2", "0.5" } }, {} },
    { "crossover engine", { { "KWCORVELFREE", "A0_e0", "3" }, { "filtermain", "A4_p0", "0.4" }, { "filtermain", "A4_q0", "0.6" },
                            { "filtermain", "A4_s0", "1" } }, {} },
    { "formant engine", { { "KWCORVELFREE", "A0_e0", "4" }, { "filtermain", "A5_v0", "1" }, { "filtermain", "A5_w0", "1" },
                          { "filtermain", "A5_l0", "5" }, { "filtermain", "A5_m0", "1" }, { "filtermain", "A5_n0", "0.9" } }, {} },
    { "resonator engine", { { "KWCORVELFREE", "A0_e0", "5" }, { "filtermain", "A6_x0", "0.9" }, { "filtermain", "A6_y0", "0.3" },
                            { "filtermain", "A6_v0", "1" }, { "filtermain", "A6_w0", "0.5" }, { "filtermain", "A6_c0", "0.7" } }, {} },
    // The rack switched off (the dry path, delayed by its latency) and the master output lower.
    { "effect rack and master", { { "fxmain", "F_Z0_a0", "0" }, { "KWCORVELFREE", "A0_i0", "0.3" } }, {} },
};

/** The row's state: the default state with its edits. Empty when an edit finds no element. */
inline std::vector<char> stateFor (std::vector<char> chunk, const Row& row)
{
    if (! statechunk::applyEdits (chunk, row.edits))
        return {};
    for (const auto& [tag, element] : row.children)
        if (! statechunk::addChild (chunk, tag, element))
            return {};
    return chunk;
}

/** The host's transport: playing at 120 BPM in 4/4 from the start. */
inline double ppqAt (int block) { return block * blockLength / sampleRate * 2.0; }
inline double samplePositionAt (int block) { return static_cast<double> (block) * blockLength; }

/** Block b's input: noise of its own on both main channels and the side chain, the same in
    every render. */
inline void fillInput (int block, float* left, float* right, float* sideChain)
{
    auto state = 11u + 7919u * static_cast<unsigned> (block);
    for (auto* channel : { left, right, sideChain })
        for (int i = 0; i < blockLength; ++i)
            channel[i] = nextNoise (state, 0.3f);
}

using Output = loadswitch::Output;

/** Plays the blocks on a thread of its own, one about every millisecond, while this thread
    makes load j once that thread has begun loadAt[j] blocks, serving `idle` while it waits
    (a host's message loop). Returns each load's window. */
inline std::vector<loadswitch::Window> playWhileLoading (int blocks, const std::vector<int>& loadAt,
                                                         const std::function<void (int block)>& playBlock,
                                                         const std::function<void (size_t load)>& load,
                                                         const std::function<void()>& idle)
{
    std::atomic<int> begun { 0 };
    std::thread audio ([&] {
        for (int block = 0; block < blocks; ++block)
        {
            begun.store (block + 1);
            playBlock (block);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::vector<loadswitch::Window> windows;
    for (size_t j = 0; j < loadAt.size(); ++j)
    {
        while (begun.load() < loadAt[j])
        {
            idle();
            std::this_thread::yield();
        }

        const int earliest = begun.load();
        load (j);
        windows.push_back ({ earliest, begun.load() });
    }

    audio.join();
    return windows;
}

/** What a loader does as a host. Each function runs a new instance of the module. */
struct Host
{
    /** Loads the state on this thread, sets the effect up and plays the blocks at once. */
    std::function<Output (const std::vector<char>& state, int blocks)> playAtOnce;
    /** The same, with the module's message thread run (a third of a second) between the load
        and the set-up. */
    std::function<Output (const std::vector<char>& state, int blocks)> playSettled;
    /** Sets up, then plays the blocks on this thread, loading states[j] on it before block
        switches[j]. */
    std::function<Output (const std::vector<std::vector<char>>& states, const std::vector<int>& switches, int blocks)> playWithLoads;
    /** Sets up, then plays the blocks on a thread of its own while this thread loads states[j]
        once that thread has begun loadAt[j] blocks; each load's window goes into `windows`. */
    std::function<Output (const std::vector<std::vector<char>>& states, const std::vector<int>& loadAt, int blocks,
                          std::vector<loadswitch::Window>& windows)> playWhileLoading;
};

inline bool finiteWithinClip (const Output& output)
{
    for (const auto& channel : output)
        for (float sample : channel)
            if (! (std::abs (sample) <= 20.0f))
                return false;
    return output.size() == 2;
}

/** The first block in which two renders differ, or -1. */
inline int firstDifferingBlock (const Output& a, const Output& b, int blocks)
{
    for (int block = 0; block < blocks; ++block)
        if (! loadswitch::sameUpTo (a, b, block + 1, blockLength))
            return block;
    return -1;
}

/** Runs the table; `check` reports each row's outcome, `nextRowRuns` picks the rows a run is
    limited to. */
inline void run (const std::vector<char>& defaultState, const Host& host,
                 const std::function<void (bool, const std::string&)>& check, const std::function<bool()>& nextRowRuns)
{
    const auto plain = host.playAtOnce (defaultState, renderBlocks);
    check (finiteWithinClip (plain), "the default state plays");

    for (const auto& row : rows)
    {
        if (! nextRowRuns())
            continue;

        const std::string name (row.name);
        const auto state = stateFor (defaultState, row);
        check (! state.empty(), name + ": the state takes its settings");
        if (state.empty())
            continue;

        const auto atOnce = host.playAtOnce (state, renderBlocks);
        check (finiteWithinClip (atOnce), name + ", played at once after the load: every sample finite and within the clip");
        check (firstDifferingBlock (atOnce, plain, 4) >= 0, name + ": the state is heard in the first blocks");

        const auto again = host.playAtOnce (state, renderBlocks);
        const int otherRun = firstDifferingBlock (atOnce, again, renderBlocks);
        check (otherRun < 0, name + ", played at once: the next run plays the same"
                                 + (otherRun < 0 ? std::string() : " (block " + std::to_string (otherRun) + " differs)"));

        const auto settled = host.playSettled (state, renderBlocks);
        const int late = firstDifferingBlock (atOnce, settled, renderBlocks);
        check (late < 0, name + ", played at once: as once the message thread has run"
                             + (late < 0 ? std::string() : " (block " + std::to_string (late) + " differs)"));

        // Loaded while the blocks run: the row's state and the default one in turn.
        const std::vector<std::vector<char>> states { state, defaultState };
        const std::vector<int> loadAt { 6, 16, 26, 36, 46, 56 };
        constexpr int blocks = 66;
        std::vector<std::vector<char>> loads;
        for (size_t j = 0; j < loadAt.size(); ++j)
            loads.push_back (states[j % 2]);

        std::vector<loadswitch::Window> windows;
        const auto heard = host.playWhileLoading (loads, loadAt, blocks, windows);
        check (finiteWithinClip (heard) && windows.size() == loadAt.size(), name + ", loaded while blocks run: the blocks play");
        if (windows.size() != loadAt.size())
            continue;

        std::string report;
        const auto found = loadswitch::findSwitches (
            heard, windows, blocks, blockLength,
            [&] (const std::vector<int>& switches) { return host.playWithLoads (loads, switches, blocks); }, report);
        check (found.has_value(), name + ", loaded while blocks run: each block is wholly one state or the other"
                                      + (found.has_value() ? std::string() : " (" + report + ")"));
    }
}
} // namespace stateloads
