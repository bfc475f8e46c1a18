#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "tests/support/FakePlayHead.h"

#include <array>
#include <vector>

/** A processor state with every modulation unit in the rack: each of the ten kinds with
    settings away from its defaults, every unit on a control-sequencer lane, and every one
    of the 56 bus channels feeding a modulation slot of the state-variable filter or of
    another unit. Shared by the full-rack tests and benchmarks. */
namespace FullModRack
{
/** Every unit index that names a unit (the rest are second outputs), in ascending order. */
inline std::vector<int> unitIndexes()
{
    std::vector<int> units;
    for (int unit = 0; unit < ModChannelLayout::numUnitIndexes; ++unit)
        if (ModChannelLayout::numChannelsOf (unit) > 0)
            units.push_back (unit);
    return units;
}

/** The chain string of the whole rack, in a scrambled order so that units read sources
    that run both before and after them; every other unit is shown minimised. */
inline juce::String chainString()
{
    const auto units = unitIndexes();
    const auto count = units.size();
    juce::StringArray tokens;

    for (size_t k = 0; k < count; ++k)
        tokens.add (juce::String (units[(k * 5) % count] + 1) + juce::String (k % 2));

    return "MOD:" + tokens.joinIntoString (" ");
}

namespace detail
{
inline juce::String key (const char* kind, int unit, const char* letter, int digit = 0)
{
    return "M_" + juce::String (kind) + juce::String (unit) + "_" + letter + juce::String (digit);
}

/** The key of entry `index` of a sixteen-entry array spread over two letters ("l0".."l9",
    "m0".."m5" ...). */
inline juce::String entryKey (const char* kind, int unit, const char* low, const char* high, int index)
{
    return index < 10 ? key (kind, unit, low, index) : key (kind, unit, high, index - 10);
}

/** One setting of every unit of a kind: "B" and "c" set "M_B0_c0", "M_B1_c0" ... to the
    values in turn (macro controls count as units here). */
struct KindSetting
{
    const char* kind;
    const char* letter;
    std::array<double, 8> values;
};

/** Every kind away from its defaults, unit by unit. */
inline const std::vector<KindSetting>& kindSettings()
{
    static const std::vector<KindSetting> settings {
        // LFOs: every waveform, free and synced, every modifier.
        { "A", "g", { 0, 1, 2, 3, 4, 5, 6, 7 } }, { "A", "c", { 0, 1, 0, 1, 0, 1, 0, 1 } },
        { "A", "d", { 0, 0, 1, 0, 0, 1, 0, 0 } }, { "A", "e", { 0, 0, 0, 1, 0, 0, 0, 0 } },
        { "A", "f", { 0, 0, 0, 0, 1, 0, 1, 0 } }, { "A", "h", { 0, 1, 0, 0, 1, 0, 0, 1 } },
        { "A", "i", { 0, 1, 2, 0, 1, 2, 0, 1 } }, { "A", "j", { 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "A", "k", { 0.2, 0.29, 0.38, 0.47, 0.56, 0.65, 0.74, 0.83 } },
        { "A", "l", { 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7 } },
        { "A", "m", { 0.4, 0.43, 0.46, 0.49, 0.52, 0.55, 0.58, 0.61 } },
        { "A", "n", { 0, 0, 0.3, 0, 0, 0, 0.3, 0 } },
        { "A", "o", { 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95 } },
        // Random units: bipolar, gliding, synced.
        { "B", "c", { 0, 1, 0, 1 } }, { "B", "d", { 0, 0, 1, 1 } }, { "B", "h", { 0, 1, 0, 1 } },
        { "B", "j", { 9, 10, 11, 12 } }, { "B", "k", { 0.4, 0.5, 0.6, 0.7 } },
        { "B", "l", { 0, 0.2, 0.4, 0.6 } }, { "B", "m", { 0.8, 0.8, 0.8, 0.8 } },
        // Envelope followers: the main input and the side chain, delayed.
        { "C", "c", { 0, 1, 0, 1 } }, { "C", "d", { 0.6, 0.7, 0.8, 0.9 } }, { "C", "e", { 0, 0.1, 0.2, 0.3 } },
        { "C", "f", { 0.2, 0.3, 0.4, 0.5 } }, { "C", "g", { 0, 0.15, 0.3, 0.45 } },
        // XY pads away from the centre.
        { "D", "c", { 0.2, 0.4, 0.6, 0.8 } }, { "D", "d", { 0.8, 0.6, 0.4, 0.2 } },
        // Step sequencers: shortened, shuffled, jittered, one free-running.
        { "E", "c", { 0, 1, 0, 1 } }, { "E", "h", { 1, 1, 0, 1 } }, { "E", "i", { 0, 1, 2, 0 } },
        { "E", "j", { 9, 10, 11, 12 } }, { "E", "k", { 0.6, 0.6, 0.6, 0.6 } }, { "E", "n", { 0, 0.2, 0.4, 0.6 } },
        { "E", "f", { 0.5, 0.6, 0.7, 0.8 } }, { "E", "o", { 0, 0.1, 0.2, 0.3 } },
        { "E", "p", { 0.1, 0.2, 0.3, 0.4 } }, { "E", "g", { 0.9, 0.9, 0.9, 0.9 } },
        { "E", "d", { 0, 1, 2, 3 } }, { "E", "e", { 15, 14, 13, 12 } },
        // Shapers: bipolar, synced, smoothed.
        { "F", "c", { 0, 1, 0, 1 } }, { "F", "h", { 0, 0, 1, 1 } }, { "F", "i", { 0, 1, 2, 0 } },
        { "F", "j", { 4, 5, 6, 7 } }, { "F", "k", { 0.3, 0.45, 0.6, 0.75 } }, { "F", "f", { 0, 0.1, 0.2, 0.3 } },
        { "F", "g", { 0.7, 0.7, 0.7, 0.7 } },
        // 2-D LFOs: figures 2 to 5, bent and shrunk.
        { "G", "s", { 2, 3, 4, 5 } }, { "G", "h", { 0, 1, 0, 1 } }, { "G", "j", { 6, 7, 8, 9 } },
        { "G", "k", { 0.3, 0.45, 0.6, 0.75 } }, { "G", "l", { 0, 0.25, 0.5, 0.75 } },
        { "G", "m", { 1, 0.85, 0.7, 0.55 } },
        // Macro controls: knobs and buttons, both polarities, all four shown on both units.
        { "H", "d", { 0, 1, 0, 1, 0, 1, 0, 1 } }, { "H", "h", { 0, 0, 1, 0, 0, 1, 0, 0 } },
        { "H", "e", { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8 } }, { "H", "f", { 0, 0, 1, 1, 0, 0, 1, 1 } },
        { "H", "y", { 3, 0, 0, 0, 3, 0, 0, 0 } },
        // Gate sequencers: orders 0, 3, 6 and 9, reversed, shorter cycles, shuffled, one free.
        { "I", "h", { 1, 0, 1, 1 } }, { "I", "j", { 10, 11, 12, 13 } }, { "I", "k", { 0.4, 0.4, 0.4, 0.4 } },
        { "I", "d", { 0, 3, 6, 9 } }, { "I", "e", { 0, 1, 0, 1 } }, { "I", "c", { 16, 13, 10, 7 } },
        { "I", "n", { 0, 0.1, 0.2, 0.3 } },
        // Math units combine sources of other kinds (rows are channel + 1) with every operator.
        { "J", "c", { 1, 4, 7, 10 } }, { "J", "d", { 13, 18, 23, 28 } }, { "J", "e", { 33, 35, 37, 39 } },
        { "J", "f", { 0, 1, 2, 0 } }, { "J", "g", { 1, 2, 0, 1 } }, { "J", "i", { 0.9, 0.9, 0.9, 0.9 } },
        { "J", "j", { 0.7, 0.6, 0.5, 0.4 } }, { "J", "k", { 0.5, 0.6, 0.7, 0.8 } },
        { "J", "h", { 0, 0.1, 0.2, 0.3 } }, { "J", "l", { 0.8, 0.8, 0.8, 0.8 } },
    };
    return settings;
}

inline void setUnitSettings (juce::ValueTree& mod)
{
    auto set = [&mod] (const juce::String& k, double value) { mod.setProperty (k, value, nullptr); };

    for (const auto& setting : kindSettings())
    {
        const int units = juce::String (setting.kind) == "A" || juce::String (setting.kind) == "H" ? 8 : 4;
        for (int i = 0; i < units; ++i)
            set (key (setting.kind, i, setting.letter), setting.values[static_cast<size_t> (i)]);
    }

    // The step sequencers' steps with ties and every step shape; the gate sequencers' cells.
    for (int i = 0; i < 4; ++i)
    {
        for (int step = 0; step < 16; ++step)
        {
            set (entryKey ("E", i, "l", "m", step), ((step * 7 + i * 3) % 16) / 15.0);
            set (entryKey ("E", i, "s", "t", step), (step + i) % 7);
            if (step < 15)
                set (entryKey ("E", i, "q", "r", step), step % 3 == 0 ? 1 : 0);

            set (entryKey ("I", i, "l", "m", step), (step + i) % 3 == 0 ? 0.0 : 0.25 + 0.05 * step);
        }
    }

    // Every unit on one of lanes 0 (none) to 4. The kinds' key letters run A.. in the
    // order of their unit indexes; a macro unit's lane is its first control's.
    for (int unit : unitIndexes())
    {
        const auto kind = ModChannelLayout::kindOf (unit);
        const char letter[] { static_cast<char> ('A' + static_cast<int> (kind)), 0 };
        const int record = ModChannelLayout::instanceOf (unit) * (kind == ModUnitKind::macro ? 4 : 1);
        set (key (letter, record, "0"), unit % 5);
    }
}

/** Every bus channel feeds one slot. The channels are taken in a scrambled order (a stride
    of 17 through the 56), so that each kind reaches the filter: the first eighteen fill
    both slots of the state-variable filter's parameters and the filter's pan, level and
    mix, the other 38 both slots of nineteen unit parameters, at least one of each kind. */
inline void setModulationSlots (juce::ValueTree& mod, juce::ValueTree& filter)
{
    const char* filterParameters[] { "A1_a", "A1_b", "A1_c", "A1_d", "A1_e", "A1_f", "A0_c", "A0_d", "A0_f" };
    const char* unitParameters[] { "M_A0_k", "M_A3_l", "M_A5_m", "M_A6_n", "M_A7_o", "M_B0_k", "M_B2_m",
                                   "M_C0_d", "M_C1_f", "M_D0_c", "M_D1_d", "M_E0_f", "M_E1_n", "M_F0_k",
                                   "M_F2_g", "M_G0_l", "M_G1_m", "M_H0_e", "M_I0_n" };
    constexpr int numFilterSlots = 2 * static_cast<int> (std::size (filterParameters));

    for (int k = 0; k < ModChannelLayout::numUnitIndexes; ++k)
    {
        const int channel = (k * 17) % ModChannelLayout::numUnitIndexes;
        const int slot = k % 2;    // slot 1 (digits 1, 2) or slot 2 (digits 3, 4)
        const double amount = (k % 3 == 0 ? -1.0 : 1.0) * (0.2 + 0.1 * (k % 6));

        auto& tree = k < numFilterSlots ? filter : mod;
        const juce::String parameter = k < numFilterSlots ? filterParameters[k / 2]
                                                          : unitParameters[(k - numFilterSlots) / 2];
        tree.setProperty (parameter + juce::String (1 + 2 * slot), channel + 1, nullptr);
        tree.setProperty (parameter + juce::String (2 + 2 * slot), amount, nullptr);
    }
}
} // namespace detail

/** Switches the control sequencer on, with lanes 1 to 3 opening and closing over a
    sixteen-step pattern and lane 4 open throughout. */
inline void runControlSequencer (KWCorvelAudioProcessor& processor)
{
    auto grid = processor.trigseq.getOrCreateChildWithName ("gridptrn1", nullptr);
    const char* ranges[] { "0_0_4", "0_8_12", "1_2_10", "2_4_6", "2_12_16", "3_0_16" };
    for (int i = 0; i < static_cast<int> (std::size (ranges)); ++i)
        grid.setProperty ("G" + juce::String (i + 1), ranges[i], nullptr);

    auto& gate = processor.gateData;
    gate.rebuildPatterns();
    gate.setParameter ("S_g0", 1.0f);
    gate.setParameter ("S_h0", 15.0f);
}

/** Fills the rack with every unit, sets them up and wires every bus channel to a slot. */
inline void configure (KWCorvelAudioProcessor& processor)
{
    detail::setUnitSettings (processor.modmain);
    detail::setModulationSlots (processor.modmain, processor.filtermain);
    processor.modmain.setProperty ("M_Z0_b0", chainString(), nullptr);
    runControlSequencer (processor);
}
/** The host playing at 128 BPM round a sixteen-beat loop from its start, as the full-rack
    benchmarks and renders have it. */
inline void playRoundALoop (KWCorvelAudioProcessor& processor, FakePlayHead& playHead)
{
    playHead.setPlaying (true, 0.0, 128.0);
    playHead.setLoop (0.0, 16.0);
    processor.setPlayHead (&playHead);
}
} // namespace FullModRack
