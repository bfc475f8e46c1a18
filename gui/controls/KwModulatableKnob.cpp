/*
 * Combines one rotary slider with a number of modulation slots, and adds functions that turn
 * control values into display text. The binding methods tie the slider to the key ending in 0, in
 * a state tree or as a host parameter, and the slots to the numbers after it. Binding, colours and
 * enablement reach only as many slots as visibleModSlots counts at the time of the call, so that
 * count has to be set first. Placing and showing the slots is left to resized, which picks the
 * normal or the compact layout.
 */
#include "gui/controls/KwModulatableKnob.h"

#include "base/NumberText.h"
#include "gui/controls/StateBinder.h"

#include <cmath>

namespace
{
int floorOf (float value) noexcept
{
    return static_cast<int> (std::floor (value));
}

// The factor is a little under one third, so exact multiples of three come out one lower: 9 gives
// 2 and 36 gives 11. Negative values round away from zero, so -10 gives -4.
int third (int value) noexcept
{
    return floorOf (static_cast<float> (value) * 0.333333f);
}
} // namespace

KwModulatableKnob::KwModulatableKnob()
{
    velocityOffset = palette->velocityOffsets[0];

    addAndMakeVisible (slider);
    slider.setName (KnobLook::unassignedName);
    slider.setTooltip ("Nothing");
    slider.setLookAndFeel (&baseLook.get());
    slider.getProperties().set ("popupfontsize", static_cast<double> (0.3f));
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    slider.setRotaryParameters (KnobLook::trackStartAngle, KnobLook::trackEndAngle, true);
    slider.setRange (0.0, 1.0);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    // The alpha byte of this colour and the next is 00, so both are fully transparent until
    // someone sets them.
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x0000a1e9));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));

    // Ctrl or Alt switches the drag to the fine, velocity-sensitive mode.
    slider.setVelocityModeParameters (1.0, 1, velocityOffset, true,
                                      static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier
                                                                              | juce::ModifierKeys::altModifier));

    // Every slot gets its index, also those not shown yet, because resized can add them later.
    for (int i = 0; i < numModSlots; ++i)
        modSlots[static_cast<size_t> (i)].slotIndex = i;

    for (int i = 0; i < visibleModSlots; ++i)
        addAndMakeVisible (modSlots[static_cast<size_t> (i)]);
}

KwModulatableKnob::~KwModulatableKnob()
{
    // Panels install shared looks that may go before the slider does.
    slider.setLookAndFeel (nullptr);
    // Released here so that the attachment lets go of the slider while it still exists, whatever
    // the order of the members.
    parameterAttachment.reset();
}

int KwModulatableKnob::boundSlotCount() const noexcept
{
    return juce::jlimit (0, numModSlots, visibleModSlots);
}

void KwModulatableKnob::attachSlots (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix)
{
    // Each slot takes two keys, counted from 1 because 0 belongs to the knob: with prefix "x" slot
    // 0 gets "x1" and "x2", slot 1 gets "x3" and "x4".
    for (int i = 0; i < boundSlotCount(); ++i)
        modSlots[static_cast<size_t> (i)].bindToState (tree, binder, prefix + juce::String (2 * i + 1),
                                                       prefix + juce::String (2 * i + 2));
}

void KwModulatableKnob::bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& id,
                                     float defaultValue, const juce::NormalisableRange<double>& range,
                                     const juce::String& altPrefix)
{
    jassert (binder != nullptr);
    if (binder == nullptr)
        return;

    // The other prefix applies to the slots alone; the slider's key is always built from the id.
    binder->bindSlider (unitTree, id + "0", defaultValue, range, &slider);
    attachSlots (unitTree, binder, altPrefix.isNotEmpty() ? altPrefix : id);
}

void KwModulatableKnob::attach (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree,
                                StateBinder* binder, const juce::String& id)
{
    // Dropped before the new one is made, so two attachments never drive the slider at once.
    parameterAttachment.reset();

    // A parameter the state does not hold leaves the knob with its own value.
    if (state.getParameter (id + "0") != nullptr)
        parameterAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id + "0", slider);

    // Unlike in bindToState, a null binder is allowed here: the slots stay unbound while the
    // slider is still attached.
    if (binder != nullptr)
        attachSlots (modTree, binder, id);
}

void KwModulatableKnob::attachToParameter (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree,
                                           StateBinder* binder, const juce::String& id)
{
    // This assignment is the one difference from attachToMacroParameter, which leaves the slider's
    // parameterId as it was. It happens even when the state has no such parameter.
    slider.parameterId = id + "0";
    attach (state, modTree, binder, id);
}

void KwModulatableKnob::attachToMacroParameter (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree,
                                                StateBinder* binder, const juce::String& id)
{
    attach (state, modTree, binder, id);
}

void KwModulatableKnob::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    slider.setColour (juce::Slider::backgroundColourId, colour);

    for (int i = 0; i < boundSlotCount(); ++i)
        modSlots[static_cast<size_t> (i)].setBaseColour (colour);

    if (labelMode == 1)
        valueLabel.setColour (juce::Label::backgroundColourId, colour);

    repaint();
}

void KwModulatableKnob::setTextColour (juce::Colour colour)
{
    slider.setColour (juce::Slider::textBoxTextColourId, colour);

    if (labelMode == 1)
        valueLabel.setColour (juce::Label::textColourId, colour);
}

void KwModulatableKnob::setFontSize (float size)
{
    slider.getProperties().set ("fontsize", static_cast<double> (size));
}

void KwModulatableKnob::setModColours (juce::Colour colour)
{
    for (int i = 0; i < boundSlotCount(); ++i)
        modSlots[static_cast<size_t> (i)].setOutlineColour (colour);
}

void KwModulatableKnob::useNumboxLook()
{
    if (&slider.getLookAndFeel() != &numboxLook.get())
        slider.setLookAndFeel (&numboxLook.get());
}

void KwModulatableKnob::setCentreMode (double centre, double halfWidth)
{
    // A centre of 0.5 with a half width of 0.02 snaps from 0.48 to 0.52. A half width of 0 turns
    // "iscenter" off and leaves a band of one point.
    slider.getProperties().set ("iscenter", halfWidth > 0.0);
    slider.centreSnapEnabled = true;
    slider.centreValue = centre;
    slider.snapLow = centre - halfWidth;
    slider.snapHigh = centre + halfWidth;

    // An empty band: nothing snaps.
    if (halfWidth < 0.0)
        slider.snapLow = centre + halfWidth;
}

void KwModulatableKnob::setValueClearingModulation (float value)
{
    slider.setValue (value, juce::sendNotificationSync);

    // The first two slots are cleared even when fewer are shown. The slider's listeners have
    // already heard the new value by then.
    for (int i = 0; i < juce::jmax (2, boundSlotCount()); ++i)
        modSlots[static_cast<size_t> (i)].clear();
}

void KwModulatableKnob::setValue (float value)
{
    slider.setValue (value, juce::sendNotificationSync);
}

void KwModulatableKnob::setModDepth (int slot, double amount)
{
    jassert (juce::isPositiveAndBelow (slot, numModSlots));
    if (! juce::isPositiveAndBelow (slot, numModSlots))
        return;

    // Zero skips the curve table, so no modulation is stored as exactly 0.0 whatever the table
    // yields there.
    const double depth = amount == 0.0 ? 0.0 : static_cast<double> (shapeBipolar (amountCurves->tables[0], static_cast<float> (amount)));
    // Slots count from 0 but the property names from 1. Names are case-sensitive: "Mod1" holds the
    // depth, while the ring style uses "mod1trkcolor". Setting a property does not redraw, hence
    // the repaint.
    slider.getProperties().set ("Mod" + juce::String (slot + 1), depth);
    slider.repaint();
}

void KwModulatableKnob::setModRingStyle (int slot, juce::Colour ringColour, bool bipolar)
{
    jassert (juce::isPositiveAndBelow (slot, numModSlots));
    if (! juce::isPositiveAndBelow (slot, numModSlots))
        return;

    const auto n = juce::String (slot + 1);
    // The colour is kept as ARGB hex text without leading zeros: 0xffdddddd becomes "ffdddddd",
    // but 0x00e4007f becomes "e4007f".
    slider.getProperties().set ("mod" + n + "trkcolor", juce::String::toHexString (static_cast<int> (ringColour.getARGB())));
    slider.getProperties().set ("polindex" + n, bipolar);
}

void KwModulatableKnob::enablementChanged()
{
    const bool enabled = isEnabled();

    for (int i = 0; i < boundSlotCount(); ++i)
        modSlots[static_cast<size_t> (i)].setEnabled (enabled);

    // With both flags false the slider and its children are passed over by the mouse, and events
    // go to what lies behind them.
    slider.setInterceptsMouseClicks (enabled, enabled);

    if (labelMode == 1)
        valueLabel.setVisible (enabled);
}

void KwModulatableKnob::paint (juce::Graphics& g)
{
    g.fillAll (knobColour);
}

void KwModulatableKnob::resized()
{
    // Only the slots a layout places are shown: a panel that shows fewer slots after a first
    // layout leaves no stale slot behind. The normal layouts place up to two slots, the compact
    // ones one or two and nothing for any other count.
    const int placedSlots = compactLayout ? (visibleModSlots == 1 || visibleModSlots == 2 ? visibleModSlots : 0)
                                          : juce::jlimit (0, 2, visibleModSlots);

    for (int i = 0; i < numModSlots; ++i)
    {
        auto& slot = modSlots[static_cast<size_t> (i)];
        const bool placed = i < placedSlots;

        // The constructor adds only the slots visible at that time; one needed later joins here,
        // still hidden, and is shown just below.
        if (placed && slot.getParentComponent() != this)
            addChildComponent (slot);

        slot.setVisible (placed);
    }

    if (compactLayout)
        layOutCompact();
    else
        layOutNormal();
}

void KwModulatableKnob::layOutNormal()
{
    const int c = juce::jmax (getWidth() - 2, 0);
    const int d = juce::jmax (getHeight() - 2, 0);
    const int n = visibleModSlots;
    auto& first = modSlots[0];
    auto& second = modSlots[1];

    if (modSlotsBeside)
    {
        // With 100 by 100 inside the border and a share of 0.25, each slot is 25 square, the
        // slider 74 wide, and one pixel stays free between them. That pixel is dropped when no
        // width is left for it.
        const int h = juce::jmin (c, floorOf (static_cast<float> (c) * modSlotShare));
        slider.setBounds (1, 1, c - h - juce::jmin (c - h, 1), d);
        // Of the 50 left over, 16 go between the slots, so they start at 18 and 59. The sum always
        // allows for two slots, so a single one keeps the upper place. Too little height makes the
        // gap negative and the slots overlap.
        const int gap = third (d - 2 * h);
        const int y0 = 1 + static_cast<int> (static_cast<float> (d - 2 * h - gap) * 0.5f);
        first.setBounds (c - h + 1, y0, h, h);

        if (n >= 2)
            second.setBounds (c - h + 1, y0 + h + gap, h, h);
    }
    else
    {
        // The same sums turned by a quarter: the slots form a row under the slider, and a single
        // one keeps the left place.
        const int h = juce::jmin (d, floorOf (static_cast<float> (d) * modSlotShare));
        slider.setBounds (1, 1, c, d - h - juce::jmin (d - h, 1));
        const int gap = third (c - 2 * h);
        const int x0 = 1 + static_cast<int> (static_cast<float> (c - 2 * h - gap) * 0.5f);
        first.setBounds (x0, d - h + 1, h, h);

        if (n >= 2)
            second.setBounds (x0 + h + gap, d - h + 1, h, h);
    }
}

void KwModulatableKnob::layOutCompact()
{
    const int w = getWidth();
    const int h = getHeight();
    const float s = modSlotShare;
    auto& first = modSlots[0];
    auto& second = modSlots[1];

    if (visibleModSlots == 2 && modSlotsBeside)
    {
        // At 200 by 100 with a share of 0.3 the slots get a strip 60 wide and the slider 135 of
        // the other 140. There is no border in the compact layouts.
        const int e = juce::jmin (w, floorOf (2.0f * s * static_cast<float> (h)));
        const int sliderWidth = w - e;
        // Each slot takes 48 % of the strip, here 28, which leaves room for a gap. The height
        // becomes the limit only with a share above 1.
        const int side = h < floorOf (static_cast<float> (e) * 0.5f) ? h : floorOf (static_cast<float> (e) * 0.48f);
        const int gap = third (e - 2 * side);
        const int x = sliderWidth + static_cast<int> (static_cast<float> (e - 2 * side - gap) * 0.5f);
        const int y = h / 2 - side / 2;
        first.setBounds (x, y, side, side);
        second.setBounds (x + side + gap, y, side, side);
        slider.setBounds (0, 0, juce::jmin (sliderWidth, floorOf (static_cast<float> (sliderWidth) * 0.97f)), h);
    }
    else if (visibleModSlots == 2)
    {
        // The share is not used here. At 120 by 100 the slots are 42 square and the slider 53
        // high; of the 36 left over 11 form the gap, so the slots start at 12 and 65.
        const int m = juce::jmin (h, floorOf (static_cast<float> (h) * 0.42f));
        const int sliderHeight = h - m;
        slider.setBounds (0, 0, w, juce::jmin (sliderHeight, floorOf (static_cast<float> (sliderHeight) * 0.92f)));
        const int gap = third (w - 2 * m);
        const int x = static_cast<int> (static_cast<float> (w - 2 * m - gap) * 0.5f);
        first.setBounds (x, sliderHeight, m, m);
        second.setBounds (x + m + gap, sliderHeight, m, m);
    }
    else if (visibleModSlots == 1)
    {
        // A single slot fills the full height and is slightly wider than tall, wherever
        // modSlotsBeside would put it: at 160 by 50 it is 54 wide and the slider 100. In a narrow
        // knob the slot goes first and the slider can shrink to nothing.
        const int m = juce::jmin (w, floorOf (static_cast<float> (h) * 1.08f));
        const int sliderWidth = w - m;
        slider.setBounds (0, 0, juce::jmin (sliderWidth, floorOf (static_cast<float> (sliderWidth) * 0.95f)), h);
        first.setBounds (sliderWidth, 0, m, h);
    }
}

juce::String percentValueText (double x)
{
    // Rounds to the nearest, unlike the floored texts below: 0.256 reads "26 %" here but "25" in
    // hundredFloorValueText.
    return juce::String (juce::roundToInt (x * 100.0)) + " %";
}

juce::String hundredFloorValueText (double x)
{
    return juce::String (static_cast<int> (std::floor (x * 100.0)));
}

juce::String bipolarValueText (double x)
{
    // Maps 0..1 to -100..100, so 0.75 reads "+50". The sign follows x and not the floored number,
    // so 0.501 reads "+0" and 0.499 reads "-1".
    return (x > 0.5 ? "+" : "") + juce::String (static_cast<int> (std::floor (x * 200.0 - 100.0)));
}

juce::String degreesFloorValueText (double x)
{
    return juce::String (static_cast<int> (std::floor (x * 360.0)));
}

juce::String percentFloorValueText (double x)
{
    return juce::String (static_cast<int> (std::floor (x * 100.0))) + "%";
}

juce::String inGainDbValueText (double x)
{
    // The step is the single-precision 0.1, as the gain itself is computed.
    const double step = static_cast<double> (0.1f);
    // Counts whole steps of a tenth from -240 to 240: 0.75 is 120 steps, about 12 dB.
    return (x > 0.5 ? "+" : "") + generalNumberText (std::floor (x * 480.0 - 240.0) * step) + " dB";
}

juce::String signedPercentValueText (double x)
{
    return (x > 0.5 ? "+" : "") + juce::String (static_cast<int> (std::floor ((2.0 * x - 1.0) * 100.0))) + "%";
}

juce::String rateToHzText (double maximum, double x)
{
    // The maximum is in hundredths of a hertz, and x runs exponentially from 0.01 Hz up to it.
    // With 2000, x = 0.5 gives 110 hundredths, or 1.1 Hz, and x = 1 gives 20 Hz.
    const auto hundredths = std::floor ((maximum - 1.0) * (std::pow (300.0, x) - 1.0) / 299.0 + 1.0);
    return generalNumberText (hundredths * 0.01).paddedRight (' ', 5) + "Hz";
}

juce::String expTimeValueText (double x)
{
    // Kept in single precision as the engine keeps it, so x = 1 is exactly a second.
    const auto seconds = static_cast<float> ((std::exp (x * std::log (82.0)) - 1.0) / 81.0);

    // Floored to a tenth of a millisecond: x = 0.5 is about 0.09945 seconds and shows 99.4. For x
    // from 0 to 1, the seconds form below is reached only at the very top.
    if (seconds < 1.0f)
        return generalNumberText (std::floor (static_cast<double> (seconds) * 10000.0) * 0.1) + " ms";

    return generalNumberText (static_cast<double> (std::floor (seconds * 100.0f) * 0.01f)) + " s";
}

juce::String freqToHzText (double hz)
{
    // Decimals shrink as the value grows, and each is cut, not rounded: 55.125 shows 55.12, 440.25
    // shows 440.2, and 12345 shows 12.34 with kHz.
    if (hz < 100.0)
        return generalNumberText (std::floor (hz * 100.0) * 0.01) + "Hz";
    if (hz < 1000.0)
        return generalNumberText (std::floor (hz * 10.0) * 0.1) + "Hz";
    // The single-precision 0.1, as the band frequency texts were always written.
    return generalNumberText (std::floor (hz * static_cast<double> (0.1f)) * 0.01) + "kHz";
}
