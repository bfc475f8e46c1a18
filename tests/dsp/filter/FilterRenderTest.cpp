// Renders of the whole plug-in through each filter type, with the drive before and after the
// filter, the full modulation rack (synced, free and mixed) moving the type's parameters, at
// 44.1, 48 and 96 kHz, held to renders kept from before the filter kernels were made fast
// (tests/dsp/filter/data). With KW_WRITE_FILTER_RENDERS set to a folder the test writes the
// renders there instead of comparing them.

#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/FakePlayHead.h"
#include "tests/support/GoldenRender.h"

#include <gtest/gtest.h>

namespace
{
// A render is 32 blocks of 512, or 16384 frames, about a third of a second at 48 kHz. Keeping
// every eighth frame leaves 64 per block and 2048 in all. Changing any of these three numbers
// makes the stored renders useless for comparison.
constexpr int blockSize = 512;
constexpr int numBlocks = 32;
constexpr int keptEvery = 8; // the renders keep every eighth frame, to stay small

// mixed leaves the clocks as FullModRack sets them; synced and free write 1 or 0 to the sync key
// of all clocked units.
enum class Rack { mixed, synced, free };

struct Setting
{
    // The full key with its digit. The value is in the parameter's own range, not 0 to 1; set()
    // converts it where the host needs that.
    const char* key;
    double value;
};

struct Render
{
    // Also the name of the stored data file, so it has to be unique and a renamed render needs its
    // file renamed.
    const char* name;
    int filterType;
    double sampleRate;
    Rack rack;
    std::vector<Setting> settings;
};

/** The modulated parameters of each type that the rack's channels are routed to besides the
    state-variable filter's own (which the full rack already reaches). */
const std::vector<const char*>& routedParameters (int filterType)
{
    static const std::vector<const char*> none;
    // Indexed by filter type, so the order of the rows matters. The names lack their last digit,
    // which render() adds to reach the modulation slots. A type outside 0 to 5 gets the empty
    // list.
    static const std::vector<const char*> lists[] {
        {},
        { "A2_b", "A2_e", "A2_f", "A2_g", "A2_m", "A2_k", "A2_p", "A2_s", "A2_t", "A2_u", "A2_v" },
        { "A3_d", "A3_e", "A3_f", "A3_g", "A3_k", "A3_l", "A3_m", "A3_n", "A3_o", "A3_p", "A3_r" },
        { "A4_a", "A4_b", "A4_c", "A4_d", "A4_e", "A4_f", "A4_h", "A4_i", "A4_k", "A4_m", "A4_n", "A4_o" },
        { "A5_a", "A5_e", "A5_f", "A5_i", "A5_j", "A5_k", "A5_m", "A5_n", "A5_o", "A5_y" },
        { "A6_b", "A6_c", "A6_d", "A6_e", "A6_g", "A6_h", "A6_k", "A6_w", "A6_x", "A6_y", "A6_z" },
    };
    return filterType >= 0 && filterType < 6 ? lists[filterType] : none;
}

/** The kinds whose units run on a clock, by key letter; "h" is their tempo sync. */
constexpr const char* clockedKinds[] { "A", "B", "E", "F", "G", "I" };

void set (KWCorvelAudioProcessor& processor, const juce::String& key, double value)
{
    // A host parameter takes values from 0 to 1, so the plain value is converted first. A key the
    // host doesn't know goes unconverted into the filtermain tree.
    if (auto* parameter = processor.state.getParameter (key))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (value)));
    else
        processor.filtermain.setProperty (key, value, nullptr);
}

/** The rendered frames kept: left then right. */
std::vector<float> render (const Render& setting)
{
    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    playHead.setPlaying (true, 0.0, 128.0);
    playHead.setLoop (0.0, 16.0);
    processor.setPlayHead (&playHead);
    // Comes first because what follows overwrites parts of it: the sync keys, then the filter type
    // and routings, and last the render's own settings, which win over all before them.
    FullModRack::configure (processor);

    if (setting.rack != Rack::mixed)
        for (const char* kind : clockedKinds)
            for (int unit = 0; unit < (juce::String (kind) == "A" ? 8 : 4); ++unit)
                processor.modmain.setProperty ("M_" + juce::String (kind) + juce::String (unit) + "_h0",
                                               setting.rack == Rack::synced ? 1 : 0, nullptr);

    set (processor, "A0_e0", setting.filterType);

    const auto& routed = routedParameters (setting.filterType);
    for (size_t i = 0; i < routed.size(); ++i)
    {
        const auto k = static_cast<int> (i);
        const juce::String parameter (routed[i]);
        // Digits 1 and 3 take the sources, 2 and 4 the amounts. The remainder plus one keeps
        // sources within 1 to 56, never 0, and steps of 13 and 7 spread them. The sixth parameter,
        // k = 5, gets source 70 % 56 + 1 = 15 with amount -0.2, and source 66 % 56 + 1 = 11 with
        // 0.2.
        set (processor, parameter + "1", (5 + 13 * k) % 56 + 1);
        set (processor, parameter + "2", (k % 2 == 0 ? 1.0 : -1.0) * (0.15 + 0.05 * (k % 4)));
        set (processor, parameter + "3", (31 + 7 * k) % 56 + 1);
        set (processor, parameter + "4", 0.2);
    }

    for (const auto& s : setting.settings)
        set (processor, s.key, s.value);

    // JUCE's prepareToPlay() doesn't store the rate and block size in the processor, so they are
    // set here first, as a host wrapper would do.
    processor.setRateAndBufferSizeDetails (setting.sampleRate, blockSize);
    processor.prepareToPlay (setting.sampleRate, blockSize);

    // Fixed seeds, a different one per unit, make the random modulators repeat from run to run;
    // without them no render could match a stored one. A unit of another kind gives null and is
    // passed over.
    for (int unit = 8; unit < 12; ++unit)
        if (auto* random = dynamic_cast<KwRndEngine*> (processor.getMainEngine().getModHost().findEngine (unit)))
            random->setSeed (unit);

    juce::AudioBuffer<float> buffer (3, blockSize);
    juce::MidiBuffer midi;
    // A fixed seed here too, so the noise in the input is the same in each run.
    juce::Random noise (11);
    double phase = 0.0;
    GoldenRender::KeptFrames kept;

    for (int block = 0; block < numBlocks; ++block)
    {
        // A tone with noise that steps down and up again, so drives and followers move.
        const float level = (block / 6) % 2 == 0 ? 1.0f : 0.1f;

        // Left and right draw their own noise, so the channels differ. The third channel steps
        // every 4 blocks while the level steps every 6, so loud and quiet meet in all four
        // pairings: blocks 0, 4, 6 and 8 each begin a new one.
        for (int i = 0; i < blockSize; ++i)
        {
            const auto tone = static_cast<float> (std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * 155.0 / setting.sampleRate;
            buffer.setSample (0, i, level * (0.5f * tone + 0.2f * (noise.nextFloat() - 0.5f)));
            buffer.setSample (1, i, level * (0.4f * tone + 0.2f * (noise.nextFloat() - 0.5f)));
            buffer.setSample (2, i, (block / 4) % 2 == 0 ? 0.6f * tone : 0.02f * tone);
        }

        processor.processBlock (buffer, midi);
        // Moves on only after the block is processed, so the processor sees the position at which
        // the block starts.
        playHead.advance (blockSize, setting.sampleRate);

        kept.keep (buffer, keptEvery);
    }

    return kept.joined();
}

const std::vector<Render>& renders()
{
    const std::vector<Setting> svf { { "A1_a0", 0.55 }, { "A1_b0", 0.8 }, { "A1_c0", 0.3 }, { "A1_d0", 0.7 },
                                     { "A1_e0", 0.65 }, { "A1_f0", 0.2 }, { "A1_h0", 1 } };
    // Takes the list by value, so svf stays as it is. Additions go at the end and are applied
    // last: "svf-free-44k" sets A1_b0 to 0.8 and then to 1.0, which stays.
    const auto with = [] (std::vector<Setting> settings, std::initializer_list<Setting> more)
    {
        settings.insert (settings.end(), more);
        return settings;
    };

    static const std::vector<Render> list {
        { "svf-drive-before-48k", 0, 48000.0, Rack::mixed, with (svf, { { "A1_g0", 0 } }) },
        { "svf-drive-after-48k", 0, 48000.0, Rack::synced, with (svf, { { "A1_g0", 1 } }) },
        { "svf-free-44k", 0, 44100.0, Rack::free, with (svf, { { "A1_g0", 0 }, { "A1_b0", 1.0 } }) },
        { "svf-96k", 0, 96000.0, Rack::mixed, with (svf, { { "A1_g0", 1 }, { "A1_c0", 0.8 } }) },
        { "reso-drive-before-48k", 1, 48000.0, Rack::mixed,
          { { "A2_a0", 2 }, { "A2_e0", 0.9 }, { "A2_f0", 0.6 }, { "A2_g0", 0.8 }, { "A2_n0", 0 }, { "A2_p0", 0.8 },
            { "A2_v0", 0.8 }, { "A2_k0", 0.7 }, { "A2_m0", 0.15 } } },
        { "reso-drive-after-synced-48k", 1, 48000.0, Rack::synced,
          { { "A2_a0", 1 }, { "A2_e0", 0.7 }, { "A2_f0", 0.9 }, { "A2_n0", 1 }, { "A2_h0", 1 }, { "A2_j0", 9 },
            { "A2_r0", 3 }, { "A2_y0", 1 }, { "A2_p0", 0.9 } } },
        { "dual-series-48k", 2, 48000.0, Rack::mixed,
          { { "A3_d0", 0.5 }, { "A3_e0", 0.7 }, { "A3_f0", 0.2 }, { "A3_g0", 0.5 }, { "A3_i0", 1 }, { "A3_j0", 1 },
            { "A3_k0", 0.6 }, { "A3_l0", 0.8 }, { "A3_n0", 0.3 }, { "A3_o0", 0.7 }, { "A3_q0", 0 } } },
        { "dual-parallel-96k", 2, 96000.0, Rack::free,
          { { "A3_b0", 1 }, { "A3_c0", 2 }, { "A3_d0", 0.4 }, { "A3_e0", 0.9 }, { "A3_g0", 0.8 }, { "A3_k0", 0.7 },
            { "A3_l0", 0.6 }, { "A3_m0", 0.7 }, { "A3_o0", 0.2 }, { "A3_q0", 1 } } },
        { "xover-48k", 3, 48000.0, Rack::mixed,
          { { "A4_a0", 0.5 }, { "A4_f0", 0.8 }, { "A4_k0", 0.3 }, { "A4_d0", 0.5 }, { "A4_i0", 0.3 },
            { "A4_n0", 0.8 }, { "A4_b0", 0.2 }, { "A4_l0", 0.9 }, { "A4_e0", 0.7 }, { "A4_p0", 0.3 }, { "A4_q0", 0.7 } } },
        { "formant-48k", 4, 48000.0, Rack::mixed,
          { { "A5_v0", 1 }, { "A5_p0", 1 }, { "A5_n0", 0.85 }, { "A5_o0", 0.2 }, { "A5_k0", 0.8 }, { "A5_m0", 0.7 },
            { "A5_u1", 2 }, { "A5_b0", 3 } } },
        { "formant-synced-96k", 4, 96000.0, Rack::synced,
          { { "A5_v0", 1 }, { "A5_w0", 1 }, { "A5_l0", 10 }, { "A5_v1", 1 }, { "A5_n0", 0.6 }, { "A5_a0", 2 } } },
        { "resonator-48k", 5, 48000.0, Rack::mixed,
          { { "A6_b0", 30 }, { "A6_f0", 31 }, { "A6_j0", 19 }, { "A6_n0", 36 }, { "A6_r0", 24 }, { "A6_x0", 0.6 },
            { "A6_y0", 0.5 }, { "A6_v0", 1 }, { "A6_v1", 2 }, { "A6_w0", 0.6 }, { "A6_d0", 0.2 }, { "A6_h0", 0.8 } } },
        { "resonator-free-44k", 5, 44100.0, Rack::free,
          { { "A6_b0", 40 }, { "A6_a2", 0 }, { "A6_x0", 0.3 }, { "A6_y0", 0.9 }, { "A6_v0", 1 }, { "A6_v1", 1 },
            { "A6_w0", 0.3 } } },
    };
    return list;
}

juce::File dataFile (const char* name)
{
    return juce::File (KW_FILTER_RENDER_DIR).getChildFile (juce::String (name) + ".f32");
}
} // namespace

TEST (FilterRender, EachFilterTypeSoundsAsBeforeItsKernelsWereMadeFast)
{
    // Has to outlive every processor made below, since it sets up the JUCE message thread they
    // rely on.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const auto writeTo = juce::SystemStats::getEnvironmentVariable ("KW_WRITE_FILTER_RENDERS", {});

    for (const auto& setting : renders())
    {
        SCOPED_TRACE (setting.name);
        const auto rendered = render (setting);

        // In this mode nothing is compared, so a pass means only that the renders were made.
        if (writeTo.isNotEmpty())
        {
            GoldenRender::write (juce::File (writeTo).getChildFile (juce::String (setting.name) + ".f32"), rendered);
            continue;
        }

        const auto reference = GoldenRender::read (dataFile (setting.name));
        // A failed ASSERT ends the whole test, leaving the remaining renders unchecked, while a
        // render that misses the -90 dB bound is reported and the loop goes on.
        ASSERT_EQ (reference.size(), rendered.size());
        ASSERT_GT (GoldenRender::power (reference), 1.0e-4); // the render holds sound
        EXPECT_LT (GoldenRender::errorDb (reference, rendered), -90.0);
    }
}
