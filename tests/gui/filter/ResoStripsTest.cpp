/*
 * Checks the resonance strips and the modulation slot pair against a real processor's filter tree.
 * Each control is bound to the tree first; the tests then set values through the controls or load
 * a separate bp3 tree, and read the outcome back from the processor's properties. Loading and
 * resetting are tested apart because a missing key and a reset can give different values for the
 * same property. The remaining tests cover value texts, shades and layout, down to sizes too small
 * to hold anything.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "gui/filter/Filter_ResoBpModPanel.h"
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"
#include "gui/filter/Filter_ResoLfoCtrlPanel.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
/** A strip bound to the processor's filter tree, as the band-pass page binds it. */
template <typename Strip>
struct BoundStrip : testing::Test
{
    // Binding comes before any test body runs, since the value texts and the properties the tests
    // read depend on it.
    BoundStrip() { strip.attachToState (processor.filtermain, &stateBinder); }

    // A key the tree does not have comes back as a void var, which converts to 0.0.
    double property (const char* key) const { return processor.filtermain.getProperty (key); }

    // The order of these members matters: the binder is made from the processor and the strip is
    // given both, so the strip must be destroyed first.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Strip strip;
};

using EnvStrip = BoundStrip<Filter_ResoEnvCtrlPanel>;
using LfoStrip = BoundStrip<Filter_ResoLfoCtrlPanel>;

juce::String textOf (juce::Slider& slider, double value)
{
    // Asks only for the text of a value; the slider's own value and the tree stay as they are.
    return slider.getTextFromValue (value);
}
} // namespace

TEST_F (EnvStrip, BoxesShowTheirValueTextsOnceBound)
{
    struct Case
    {
        int box;
        double value;
        const char* text;
    };
    // Texts step downwards, not towards zero: 0.5021 is 0.0021 x 48 = 0.1008 dB and shows +0.1,
    // while 0.4979 is -0.1008 dB and shows -0.2. For the same reason an attack of 0.999 shows 99
    // and not 100.
    const Case cases[] = {
        { Filter_ResoEnvCtrlPanel::inGain, 0.5, "0 dB" },
        { Filter_ResoEnvCtrlPanel::inGain, 0.5021, "+0.1 dB" },
        { Filter_ResoEnvCtrlPanel::inGain, 0.4979, "-0.2 dB" },
        { Filter_ResoEnvCtrlPanel::inGain, 1.0, "+24 dB" },
        { Filter_ResoEnvCtrlPanel::amount, 0.505, "+1%" },
        { Filter_ResoEnvCtrlPanel::amount, 0.495, "-2%" },
        { Filter_ResoEnvCtrlPanel::attack, 0.999, "99" },
        { Filter_ResoEnvCtrlPanel::release, 1.0, "100" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (strip.getBox (c.box).slider, c.value), c.text) << "box " << c.box << " at " << c.value;

    // The gain box, whose text carries a sign, has the biflag property; the attack box, with its
    // plain number, must not have it at all.
    EXPECT_EQ (static_cast<double> (strip.getBox (Filter_ResoEnvCtrlPanel::inGain).slider.getProperties()["biflag"]), 1.0);
    EXPECT_FALSE (strip.getBox (Filter_ResoEnvCtrlPanel::attack).slider.getProperties().contains ("biflag"));
}

TEST_F (EnvStrip, ReleaseLoadsAsPointThreeWhenMissingButResetsToZero)
{
    // Fills the slot first, so that the zeros expected after loading show that it was cleared and
    // not just never set.
    strip.getBox (Filter_ResoEnvCtrlPanel::release).getModSlot (0).setSource (3.0);
    strip.getBox (Filter_ResoEnvCtrlPanel::release).getModSlot (0).setAmount (0.5f);

    // The four keys cover the ways a value can arrive: A2_s0 is a number held as text, A2_u0 is
    // text that is no number, and A2_t0 and A2_v0 are missing. Unreadable text gives 0, whereas a
    // missing key gives that key's own load default.
    juce::ValueTree bp3 ("bp3");
    bp3.setProperty ("A2_s0", "0.25", nullptr);
    bp3.setProperty ("A2_u0", "abc", nullptr);
    strip.loadFromState (bp3);

    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_s0")), 0.25f);
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_t0")), 0.3f);
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_u0")), 0.0f); // not a number reads 0
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_v0")), 0.5f);
    EXPECT_EQ (static_cast<double> (property ("A2_t1")), 0.0); // loading clears the slots
    EXPECT_EQ (static_cast<double> (property ("A2_t2")), 0.0);

    // A2_t0 is the one to watch: it was 0.3 after loading without its key, and a reset must take
    // it to 0.
    strip.resetControls();
    const float resets[] = { 0.0f, 0.0f, 0.5f, 0.5f };
    const char* keys[] = { "A2_s0", "A2_t0", "A2_u0", "A2_v0" };
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ (static_cast<float> (property (keys[i])), resets[i]) << keys[i];
}

TEST_F (EnvStrip, LaysOutTheFourCellsOfA188By85Strip)
{
    strip.setSize (188, 85);

    EXPECT_EQ (strip.getTitle().getBounds(), juce::Rectangle<int> (1, 1, 14, 83));
    EXPECT_EQ (strip.getSeparatorPath().getBounds(), juce::Rectangle<float> (20.0f, 1.0f, 1.0f, 83.0f));

    using R = juce::Rectangle<int>;
    // Listed by box index, so the lower row comes first. The columns lie 81 px apart and the rows
    // 41 px, and each label starts 2 px right of its box and 11 px above it.
    const std::pair<R, R> expected[] = {
        { R (35, 44, 66, 9), R (33, 55, 63, 28) },  // Attack
        { R (116, 44, 66, 9), R (114, 55, 63, 28) }, // Release
        { R (35, 3, 66, 9), R (33, 14, 63, 28) },    // InGain
        { R (116, 3, 66, 9), R (114, 14, 63, 28) },  // Amt
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (strip.getLabel (i).getBounds(), expected[i].first) << i;
        EXPECT_EQ (strip.getBox (i).getBounds(), expected[i].second) << i;
    }

    // Nothing is left inside a 2 x 2 strip, and the box widths must stop at 0.
    strip.setSize (2, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (strip.getBox (i).getWidth(), 0);
}

TEST_F (LfoStrip, DepthReadsSignedPercentAndTheStripLaysOutItsLabel)
{
    // The middle of the range is zero depth: 0.75 gives (0.75 - 0.5) x 200 = 50, and 0.5 itself
    // shows no sign.
    EXPECT_EQ (textOf (strip.depth.slider, 0.75), "+50%");
    EXPECT_EQ (textOf (strip.depth.slider, 0.505), "+1%");
    EXPECT_EQ (textOf (strip.depth.slider, 0.5), "0%");
    EXPECT_EQ (static_cast<double> (strip.depth.slider.getProperties()["biflag"]), 1.0);

    strip.setSize (300, 89);
    EXPECT_EQ (strip.title.getWidth(), 23);
    EXPECT_EQ (strip.separator.getPath().getBounds().getX(), 32.0f);
    EXPECT_GT (strip.rate.getWidth(), 0);
    EXPECT_GT (strip.depth.getWidth(), 0);
}

TEST_F (LfoStrip, SelectorsAndRatePanelTakeTheStripShade)
{
    const juce::Colour shade (0xff3e3e3e);
    // The strip needs a size before the snapshots, because an area outside a component's bounds
    // yields no image to read a pixel from.
    strip.setSize (300, 89);
    EXPECT_EQ (strip.waveform.createComponentSnapshot ({ 0, 0, 1, 1 }).getPixelAt (0, 0), shade);
    EXPECT_EQ (strip.rate.createComponentSnapshot ({ 0, 0, 1, 1 }).getPixelAt (0, 0), shade);
    EXPECT_EQ (strip.waveform.getButton (5).findColour (juce::TextButton::buttonColourId), shade);
    EXPECT_EQ (strip.rate.clockType.getButton (2).findColour (juce::TextButton::buttonColourId), shade);
    EXPECT_EQ (strip.rate.syncButton.findColour (juce::TextButton::buttonColourId), shade);
}

TEST_F (LfoStrip, LoadingReadsMissingKeysAsZeroAndClearsModulation)
{
    // Switches on what loading has to undo. The assert makes sure the toggle really reached the
    // tree, so the later false is a change.
    strip.bipolar.setToggleState (true, juce::sendNotification);
    strip.depth.getModSlot (1).setSource (2.0);
    strip.rate.freeRateKnob.getModSlot (0).setSource (5.0);
    ASSERT_EQ (static_cast<double> (property ("A2_y0")), 1.0);

    // A2_y0 and A2_k0 are left out on purpose: both must load as 0, although a reset puts A2_k0 at
    // 0.3.
    juce::ValueTree bp3 ("bp3");
    bp3.setProperty ("A2_p0", 0.8, nullptr);
    bp3.setProperty ("A2_h0", 1.0, nullptr);
    bp3.setProperty ("A2_i0", 7.0, nullptr); // clamped to the last clock type
    bp3.setProperty ("A2_j0", 4.0, nullptr);
    strip.loadFromState (bp3);

    EXPECT_FALSE (strip.bipolar.getToggleState());
    EXPECT_FALSE (static_cast<bool> (property ("A2_y0")));
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_p0")), 0.8f);
    // A2_p3 is the source of the depth's second slot and A2_k1 that of the free rate knob's first
    // slot, both filled above.
    EXPECT_EQ (static_cast<double> (property ("A2_p3")), 0.0);
    EXPECT_EQ (static_cast<double> (property ("A2_k1")), 0.0);
    EXPECT_EQ (static_cast<double> (property ("A2_k0")), 0.0);
    EXPECT_TRUE (strip.rate.syncButton.getToggleState());
    EXPECT_EQ (strip.rate.clockType.getCurrentIndex(), 2);
    EXPECT_EQ (static_cast<double> (property ("A2_j0")), 4.0);

    strip.resetControls();
    EXPECT_FALSE (strip.rate.syncButton.getToggleState());
    EXPECT_EQ (static_cast<double> (property ("A2_j0")), 10.0);
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_k0")), 0.3f);
    EXPECT_FLOAT_EQ (static_cast<float> (property ("A2_p0")), 0.5f);
}

TEST_F (LfoStrip, LoadedIndexesFarOutsideTheirRangeSelectTheNearestEnd)
{
    auto& waveSlider = strip.waveform.getValueSlider();
    // 1e300 and 3e9 do not fit in an int, so the value has to be limited as a double before it
    // becomes an index; converting first would be undefined behaviour.
    const std::pair<const char*, bool> cases[] = { { "1e300", true }, { "-1e300", false }, { "3e9", true } };

    for (const auto& [text, toTheTop] : cases)
    {
        juce::ValueTree bp3 ("bp3");
        bp3.setProperty ("A2_r0", text, nullptr);
        bp3.setProperty ("A2_i0", text, nullptr);
        strip.loadFromState (bp3);

        EXPECT_EQ (waveSlider.getValue(), toTheTop ? waveSlider.getMaximum() : waveSlider.getMinimum()) << text;
        EXPECT_EQ (strip.rate.clockType.getCurrentIndex(), toTheTop ? 2 : 0) << text;
    }
}

TEST (ResoBpModPanel, PlacesItsSlotsInTheBoxAndClearsThemThroughTheTree)
{
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Filter_ResoBpModPanel pair;
    // The prefix is put before the slot keys: the first slot then uses A2_b1 and A2_b2, the second
    // A2_b3 and A2_b4.
    pair.bindToState (processor.filtermain, &stateBinder, "A2_");
    pair.refreshModSlots(); // no editor: nothing to connect, nothing fails

    pair.setSize (333, 42);
    EXPECT_EQ (pair.getSlot (0).getBounds(), juce::Rectangle<int> (139, 15, 18, 18));
    EXPECT_EQ (pair.getSlot (1).getBounds(), juce::Rectangle<int> (175, 15, 18, 18));
    EXPECT_FALSE (pair.getDiagramPath().isEmpty());

    pair.getSlot (0).setSource (4.0);
    pair.getSlot (0).setAmount (0.6f);
    pair.getSlot (1).setSource (9.0);
    ASSERT_EQ (static_cast<double> (processor.filtermain.getProperty ("A2_b1")), 4.0);
    ASSERT_EQ (static_cast<double> (processor.filtermain.getProperty ("A2_b3")), 9.0);

    // Clearing has to reach the tree and not just the slots, so the four keys are read from the
    // processor.
    pair.resetSlots();
    for (const char* key : { "A2_b1", "A2_b2", "A2_b3", "A2_b4" })
        EXPECT_EQ (static_cast<double> (processor.filtermain.getProperty (key)), 0.0) << key;

    pair.setSize (333, 2);
    EXPECT_EQ (pair.getSlot (0).getWidth(), 0);
}
