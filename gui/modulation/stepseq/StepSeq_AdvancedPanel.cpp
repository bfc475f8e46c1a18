/*
 * Edits one step-sequencer unit by tying its controls to the unit's state and mirroring what
 * affects the drawing into the step bars. The constructor first sets up the controls and
 * callbacks, then binds them, then listens, and last pushes the current values into the bars.
 * Later changes come back through valueChanged(), the connection row's callback or the shape row's
 * callback. Random or cleared steps and loaded presets take another way: they go to the rack,
 * which is asked to change the unit.
 */
#include "gui/modulation/stepseq/StepSeq_AdvancedPanel.h"

#include "dsp/modulation/ModFields.h"
#include "base/StateXmlWriter.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"
#include "gui/modulation/parts/KwModRackHost.h"

namespace
{
// Takes one pixel off both ends of a size, matching the + 1 that callers add to the position: 20
// becomes 18, and 2 or less becomes 0 rather than negative.
int atLeastThree (int size)
{
    return size < 3 ? 0 : size - 2;
}
} // namespace

// The bars count units from 0, so index 25 becomes 1. Both clamps keep the derived numbers in
// range in builds where the jassert below is compiled out. The prefix is built from prefixTable,
// which therefore has to stay declared before it.
StepSeq_AdvancedPanel::StepSeq_AdvancedPanel (int index, ModDataHandler* modData, juce::ValueTree tree, StateBinder* binder,
                                              KwModRackHost* modRack)
    : steps (modData, juce::jlimit (0, 3, index - firstUnit)),
      presetStrip (presetExtension, index),
      unitIndex (index),
      prefix (prefixTable->modPrefix (juce::jlimit (0, FxPrefixTable::numModPrefixes - 1, index))),
      unitTree (tree),
      rack (modRack)
{
    jassert (index >= firstUnit && index < firstUnit + 4);
    const auto stepColour = palette->stepSeqColour;

    addAndMakeVisible (rangeSlider);
    rangeSlider.setUpAsStepRange (rangeLook.get(), stepColour);
    for (auto* c : std::initializer_list<juce::Component*> { &steps, &connectRow, &shapeRow, &presetStrip })
        addAndMakeVisible (c);
    connectRow.onConnectionsChange = [this] (const std::array<bool, Mslider::numConnectFlags>& joined)
    { applyConnections (joined); };
    shapeRow.onStepRedraw = [this] (int step) { showStepShape (step); };

    addAndMakeVisible (biButton);
    biButton.setButtonText ("Bi");
    biButton.setTooltip ("Bipolar switch");
    biButton.setLookAndFeel (&buttonLook.get());
    biButton.setClickingTogglesState (true);
    biButton.getProperties().set ("outlinecolor", DerivedColours::scaled (juce::Colour (0xffd0d0d0), 0.625f).toString());
    biButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    biButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    biButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    biButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));

    for (auto [slider, label, caption] : { std::tuple<juce::Slider*, juce::Label*, const char*> { &gateSlider, &gateLabel, "Gate" },
                                           { &outputSlider, &outputLabel, "Output" } })
    {
        addAndMakeVisible (*slider);
        slider->setName (caption);
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider->setLookAndFeel (&sliderLook.get());
        slider->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        slider->setColour (juce::Slider::rotarySliderOutlineColourId, palette->colours[5]);
        slider->setColour (juce::Slider::thumbColourId, stepColour);

        addAndMakeVisible (*label);
        label->setText (caption, juce::dontSendNotification);
        label->setLookAndFeel (&labelLook.get());
        label->setJustificationType (juce::Justification::centredLeft);
        label->setInterceptsMouseClicks (false, false);
        label->setColour (juce::Label::textColourId, palette->colours[9]);
    }

    addAndMakeVisible (closeButton);
    closeButton.attachToUnit (unitTree, prefix, binder != nullptr ? binder->undoManager : nullptr);

    presetStrip.applyPreset = [this] (const juce::XmlElement& root) { return applyPresetRoot (root); };
    presetStrip.createPreset = [this] (const juce::String& name)
    { return std::make_unique<juce::XmlElement> (createUnitPresetXml (name)); };
    presetStrip.curveAction = [this] (int action) { randomiseOrResetSteps (action); };

    // Without a binder or a valid tree the controls stay unbound and still drive the bars, but
    // nothing is stored through them.
    if (binder != nullptr && unitTree.isValid())
    {
        rangeSlider.attachStepRange (unitTree, prefix);
        steps.attachToState (unitTree, binder, prefix);
        connectRow.attachToState (unitTree, binder, prefix);
        shapeRow.attachToState (unitTree, binder, prefix);
        const auto& table = ModFields::stepseq::table;
        binder->bindToggle (unitTree, prefix + "c0", ModFields::defaultOf (table, 'c') > 0.5f, &biButton);
        binder->bindSlider (unitTree, prefix + "f0", ModFields::defaultOf (table, 'f'), { 0.0, 1.0 }, &gateSlider);
        binder->bindSlider (unitTree, prefix + "g0", ModFields::defaultOf (table, 'g'), { 0.0, 1.0 }, &outputSlider);
    }

    // Listening starts after the binding, and the block below then reads each control directly.
    // The bars are therefore right at once and do not depend on a change message arriving.
    biButton.getToggleStateValue().addListener (this);
    gateSlider.getValueObject().addListener (this);
    outputSlider.getValueObject().addListener (this);

    // The bars start as the unit stands.
    steps.setBipolar (biButton.getToggleState());
    steps.setGate (static_cast<float> (gateSlider.getValue()));
    steps.setOutput (static_cast<float> (outputSlider.getValue()));
    applyConnections (connectRow.getFlags());
    for (int i = 0; i < Mslider::numSteps; ++i)
        showStepShape (i);
}

StepSeq_AdvancedPanel::~StepSeq_AdvancedPanel()
{
    stopTimer (gateTimerId);
    stopTimer (outputTimerId);
    biButton.getToggleStateValue().removeListener (this);
    gateSlider.getValueObject().removeListener (this);
    outputSlider.getValueObject().removeListener (this);

    for (auto* c : std::initializer_list<juce::Component*> { &rangeSlider, &biButton, &gateSlider, &outputSlider,
                                                             &gateLabel, &outputLabel })
        c->setLookAndFeel (nullptr);
}

void StepSeq_AdvancedPanel::randomiseOrResetSteps (int mode)
{
    if (mode != 0 && mode != 1)
        return;

    // No bar is touched here; the rack is asked to write the steps into the unit's state.
    if (rack != nullptr)
        rack->writeUnitSteps (mode, unitIndex);
}

void StepSeq_AdvancedPanel::showStepShape (int step)
{
    // A shape number beyond the known ones is drawn as the nearest valid one, so 9 is shown as 6.
    if (juce::isPositiveAndBelow (step, Mslider::numSteps))
        steps.setStepShape (step, juce::jlimit (0, StepShapeButton::numShapes - 1, shapeRow.getStepShape (step)));
}

void StepSeq_AdvancedPanel::applyConnections (const std::array<bool, Mslider::numConnectFlags>& joined)
{
    // Bars and selectors must get the same flags, or a selector could stay visible for a step that
    // is no longer a bar of its own.
    steps.setConnections (joined);
    shapeRow.setConnections (joined);
}

void StepSeq_AdvancedPanel::applyPresetToUnit (int index, juce::ValueTree preset)
{
    if (rack != nullptr)
        rack->applyPresetToUnit (index, preset);
}

bool StepSeq_AdvancedPanel::applyPresetRoot (const juce::XmlElement& root)
{
    if (rack == nullptr || ! root.hasTagName ("Preset"))
        return false;

    // The attributes of the element become properties of the tree. True means only that the preset
    // was handed to the rack; false means there is no rack or the root has another tag.
    applyPresetToUnit (unitIndex, juce::ValueTree::fromXml (root));
    return true;
}

juce::XmlElement StepSeq_AdvancedPanel::createUnitPresetXml (const juce::String& presetName) const
{
    juce::ValueTree preset ("Preset");
    // Keys are the unit prefix plus a two-character suffix, and only the suffix is kept: prefix +
    // "f0" is saved as "f0". The preset thus names no particular unit. The copy goes into a
    // temporary tree, so the unit stays unchanged and no undo manager is needed.
    for (int i = 0; i < unitTree.getNumProperties(); ++i)
    {
        const auto key = unitTree.getPropertyName (i);
        preset.setProperty (key.toString().getLastCharacters (2), unitTree[key], nullptr);
    }

    auto xml = StateXmlWriter::fromTree (preset);
    xml->setAttribute ("presetname", presetName);
    return std::move (*xml);
}

void StepSeq_AdvancedPanel::valueChanged (juce::Value& value)
{
    // A Value passes its listeners a copy of itself, so the source is compared and not the
    // address. Bi is applied at once. Gate and Output restart a 10 ms timer on each change, so
    // changes that follow faster than that end in one update with the last value.
    if (value.refersToSameSourceAs (biButton.getToggleStateValue()))
        steps.setBipolar (biButton.getToggleState());
    else if (value.refersToSameSourceAs (gateSlider.getValueObject()))
        startTimer (gateTimerId, 10);
    else if (value.refersToSameSourceAs (outputSlider.getValueObject()))
        startTimer (outputTimerId, 10);
}

void StepSeq_AdvancedPanel::timerCallback (int timerId)
{
    // MultiTimer repeats until stopped, so stopping first makes this a single delayed update. The
    // slider is read now, not when the change came in.
    stopTimer (timerId);

    if (timerId == gateTimerId)
        steps.setGate (static_cast<float> (gateSlider.getValue()));
    else if (timerId == outputTimerId)
        steps.setOutput (static_cast<float> (outputSlider.getValue()));
}

void StepSeq_AdvancedPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // Both margins grow with the height but stay within 1 to 18 pixels; a height of 400 would ask
    // for about 20 and gets 18. Further down, the jmin and jmax calls limit each part to the space
    // still left, so a tiny panel yields empty parts instead of negative sizes.
    const int d = juce::jlimit (1, 18, LayoutShare::inFloat (H, 0.05f));
    const int f = juce::jlimit (1, 18, LayoutShare::inFloat (H, 0.04f));

    const int L = juce::jmax (W - 2 * d, 0);
    const int o = juce::jmin (L, LayoutShare::inFloat (L, 0.14f));
    const int l = L - o;
    const int g = juce::jmin (o, juce::jlimit (1, 12, LayoutShare::inFloat (o, 0.1f)));
    const int column = o - g;
    const int columnX = d + l + g;
    const int V = juce::jmax (H - 2 * d, 0);

    // The corner button.
    const int s = juce::jmin (V, LayoutShare::inFloat (column, 0.28f));
    const int A = s - juce::jmin (s, f);
    const int closeWidth = juce::jmin (column, A);
    closeButton.setBounds (W - closeWidth - LayoutShare::inFloat (A, 0.4f), H - A - LayoutShare::inFloat (A, 0.4f),
                           closeWidth, A);

    // The preset strip fills the column above it.
    const int r = V - s;
    const int e = juce::jmin (r, LayoutShare::inFloat (r, 0.05f));
    const int stripHeight = (r - e) - juce::jmin (r - e, LayoutShare::inFloat (A, 0.18f));
    presetStrip.setBounds (columnX, d + e, column, stripHeight);

    // Bi, Gate and Output in the strip's lower half, which its three rows leave empty.
    const int rowHeight = LayoutShare::inFloat (stripHeight, 0.07f);
    const int rowGap = LayoutShare::inFloat (rowHeight, 0.3f);
    int y = d + e + stripHeight / 2;
    const int biInset = LayoutShare::inFloat (column, 0.2f);
    biButton.setBounds (columnX + biInset, y, juce::jmax (column - 2 * biInset, 0), rowHeight);
    y += rowHeight + 2 * rowGap;
    for (auto [slider, label] : { std::pair<juce::Slider*, juce::Label*> { &gateSlider, &gateLabel }, { &outputSlider, &outputLabel } })
    {
        label->setBounds (columnX, y, column, rowHeight);
        slider->setBounds (columnX, y + rowHeight, column, rowHeight);
        y += 2 * rowHeight + rowGap;
    }

    // The main column: range and step sliders over the connection and shape rows.
    const int G = juce::jmin (V, LayoutShare::inFloat (V, 0.63f));
    const int R = V - G;

    // Looks for the largest width up to l that is 4 more than a multiple of 16, so that sixteen
    // whole-pixel columns fit. For l = 510 it stops at 500, which is 16 * 31 + 4, and centres that
    // 5 pixels in. The connection row below gets the full l and arrives at the same 31-pixel
    // column by itself. From 20 upwards at most 15 steps down are needed; below that the search
    // sticks at 10, except for l = 4, and the full width is used.
    int I = l;
    bool found = false;
    for (int tries = 0; tries < 256; ++tries)
    {
        if ((I - 4) % 16 == 0)
        {
            found = true;
            break;
        }
        I = juce::jmax (I - 1, 10);
    }
    const int x = found ? d + l / 2 - I / 2 : d;
    if (! found)
        I = l;

    const int K = juce::jmin (G, LayoutShare::inFloat (G, 0.102f));
    const int q = juce::jmin (G - K, juce::jlimit (1, 8, LayoutShare::inFloat (K, 0.23f)));
    steps.setBounds (x + 1, d + K + q + 1, atLeastThree (I), atLeastThree (G - K - q));
    // Reads the width of the bars, so it has to follow their setBounds().
    rangeSlider.setBounds (x + 1, d, steps.getWidth(), K);

    const int Q = juce::jmin (R, LayoutShare::inFloat (G - K - q, 0.05f));
    const int U = juce::jmin (R - Q, LayoutShare::inFloat (R - Q, 0.2f));
    connectRow.setBounds (d + 1, d + G + Q + 1, atLeastThree (l), atLeastThree (U));

    const int bottom = LayoutShare::inFloat (H, 0.98f);
    // The shape row ends at 98 percent of the panel height, not at the margin d, and its top is
    // never placed below that end.
    const int T = juce::jmin (bottom, d + G + Q + U + juce::jmin (R - Q - U, LayoutShare::inFloat (U, 0.25f)));
    shapeRow.setBounds (d + 1, T + 1, atLeastThree (l), juce::jmax (bottom - T - 2, 0));
}

void StepSeq_AdvancedPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}
