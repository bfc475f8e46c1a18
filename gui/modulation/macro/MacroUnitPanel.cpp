/*
 * Lets one macro output be set by a knob or by a button, with both kept in the unit tree under one
 * key prefix. The constructor styles the controls and hooks up the listeners; attachToState then
 * ties them to their keys and applies the bound state once. From there, changes of the power and
 * Bi toggles arrive in valueChanged, and changes of the selector in updateKnobButtonVisibility.
 * The knob and the button with its slots share one band of the layout, so exactly one of the two
 * sets is visible after each update.
 */
#include "gui/modulation/macro/MacroUnitPanel.h"

#include "dsp/modulation/ModFields.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"

// The drag handle starts without a source name; attachToState supplies it.
MacroUnitPanel::MacroUnitPanel() : dragHandle ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e))
{
    frameShape.setFill (juce::Colour (0xff7a7a7a));
    // The frame spans the whole control, so it must let clicks through to what lies within it.
    frameShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (frameShape);
    addAndMakeVisible (dragHandle);
    addAndMakeVisible (modeSelector);
    addAndMakeVisible (powerButton);

    powerButton.getProperties().set ("svgname", "power");
    powerButton.getProperties().set ("scale", 0.85);
    powerButton.setLookAndFeel (&svgLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Macro unit on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff4e4e4e));
    powerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    powerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    // This toggle and the Bi toggle report to the same valueChanged, which tells them apart by
    // their source.
    powerButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (bipolarButton);
    bipolarButton.setButtonText ("Bi");
    bipolarButton.setLookAndFeel (&switchLook.get());
    bipolarButton.setClickingTogglesState (true);
    bipolarButton.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    bipolarButton.getProperties().set ("outlinecolor", "ff828282");
    bipolarButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    bipolarButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    bipolarButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    bipolarButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));
    bipolarButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (knob);
    knob.slider.setName ("1");
    knob.setKnobColour (juce::Colour (0xff4e4e4e));
    knob.setTextColour (juce::Colour (0xffc0c0c0));
    knob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xfffa8128));
    knob.setModColours (juce::Colour (0xff393939));
    knob.setFontSize (1.6f);
    knob.modSlotsBeside = true;
    knob.modSlotShare = 0.25f;
    // The two slot settings above are plain fields that trigger no layout by themselves, so the
    // knob is laid out again by hand.
    knob.resized();
    knob.slider.setLookAndFeel (&knobLook.get());
    knob.slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffa1a1a1));
    knob.slider.getProperties().set ("fontface", "Medium");
    knob.slider.getProperties().set ("fontsize", 1.7);
    knob.slider.setTooltip ("Sets the knob value");

    addAndMakeVisible (momentaryButton);
    momentaryButton.setLookAndFeel (&buttonLook.get());
    momentaryButton.getProperties().set ("fontsize", 0.9);
    momentaryButton.getProperties().set ("bgcolor", "ff4e4e4e");
    momentaryButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xfffa8128));
    momentaryButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222222));
    momentaryButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    momentaryButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff373737));
    momentaryButton.setTooltip ("Controls the button on/off. Right-click to change the button mode");

    for (int i = 0; i < 2; ++i)
    {
        auto& slot = buttonModKnobs[static_cast<size_t> (i)];
        addAndMakeVisible (slot);
        // The index tells the two slots of the button apart; attachToState binds them to separate
        // pairs of keys in the same order.
        slot.slotIndex = i;
        slot.getProperties().set ("fontsize", 0.5);
        slot.setBaseColour (juce::Colour (0xff4e4e4e));
        slot.setOutlineColour (juce::Colour (0xff393939));
    }

    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&nameLook.get());
    nameLabel.setJustificationType (juce::Justification::centred);
    // A single click starts editing, a double click has no role of its own, and losing the focus
    // keeps the typed text instead of discarding it.
    nameLabel.setEditable (true, false, false);
    nameLabel.getProperties().set ("bgcolor", "ffd5d5d5");
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xffc5c5c5));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff101010));
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
    nameLabel.getProperties().set ("fontsize", 0.9);
    nameLabel.getProperties().set ("fontface", "Medium");
    nameLabel.setTooltip ("Clicks to rename the knob name label");
    nameLabel.setText ("Macro", juce::dontSendNotification);

    modeSelector.onIndexChange = [this] { updateKnobButtonVisibility(); };
}

MacroUnitPanel::~MacroUnitPanel()
{
    // The toggles' Values keep plain pointers to this panel, so it is taken off both before its
    // members go. The looks are then cleared on the components they were set on, including the
    // slider inside the knob.
    powerButton.getToggleStateValue().removeListener (this);
    bipolarButton.getToggleStateValue().removeListener (this);
    for (auto* component : std::initializer_list<juce::Component*> { &powerButton, &bipolarButton, &knob.slider,
                                                                     &momentaryButton, &nameLabel })
        component->setLookAndFeel (nullptr);
}

void MacroUnitPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix,
                                    const juce::String& sourceName, int macroIndex)
{
    // Set before the check below, so the handle has its name even when there is no state to bind.
    dragHandle.setSourceName (sourceName);
    if (binder == nullptr || ! unitTree.isValid())
        return;

    const auto& table = ModFields::macro::table;
    binder->bindToggle (unitTree, prefix + "c0", ModFields::defaultOf (table, 'c') > 0.5f, &powerButton);
    binder->bindToggle (unitTree, prefix + "d0", ModFields::defaultOf (table, 'd') > 0.5f, &bipolarButton);
    binder->bindText (unitTree, prefix + "g0", ModFields::macro::defaultLabel, &nameLabel);
    // macroIndex counts from 0, while the slider's name and the button's text count from 1: index
    // 4 is shown as "5".
    knob.slider.setName (juce::String (macroIndex + 1));

    // The knob value and the button state live in the unit tree, where the modulation engine
    // reads them; no host parameter carries them.
    knob.bindToState (unitTree, binder, prefix + "e", ModFields::macro::knobStart, juce::NormalisableRange<double> (0.0, 1.0));

    // A tap is a gesture, not an edit: undoing it could leave the output stuck on.
    const juce::Identifier buttonKey (prefix + "f0");
    // A stored state is kept. A tree without the key starts at 0.0, so the Value taken below
    // refers to a property that exists.
    if (! unitTree.hasProperty (buttonKey))
        unitTree.setProperty (buttonKey, 0.0, nullptr);
    // The toggle now shares its value with the property, so a press writes the tree directly and a
    // change in the tree reaches the button, with no copying code in between.
    momentaryButton.getToggleStateValue().referTo (unitTree.getPropertyAsValue (buttonKey, nullptr));

    momentaryButton.setButtonText (juce::String (macroIndex + 1));
    // "f0" is the button state itself, so the slots start at 1: the first takes "f1" and "f2", the
    // second "f3" and "f4".
    buttonModKnobs[0].bindToState (unitTree, binder, prefix + "f1", prefix + "f2");
    buttonModKnobs[1].bindToState (unitTree, binder, prefix + "f3", prefix + "f4");

    modeToggle.setClickingTogglesState (true);
    binder->bindToggle (unitTree, prefix + "i0", ModFields::defaultOf (table, 'i') > 0.5f, &modeToggle);
    // Comes after the binding, so the Value handed to the button is the one already tied to "i0".
    momentaryButton.referModeTo (modeToggle.getToggleStateValue());

    modeSelector.attachToState (unitTree, binder, prefix + "h0");

    // The power and Bi states are applied by hand, so the controls match the tree at once without
    // waiting for a change to be reported.
    valueChanged (powerButton.getToggleStateValue());
    valueChanged (bipolarButton.getToggleStateValue());
    updateKnobButtonVisibility();
}

void MacroUnitPanel::updateKnobButtonVisibility()
{
    // Index 1 means button; whatever else the selector returns falls back to the knob, so there is
    // always something to operate.
    const bool buttonMode = modeSelector.getCurrentIndex() == 1;
    knob.setVisible (! buttonMode);
    momentaryButton.setVisible (buttonMode);
    for (auto& slot : buttonModKnobs)
        slot.setVisible (buttonMode);
}

void MacroUnitPanel::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (bipolarButton.getToggleStateValue()))
    {
        // Bi changes just the knob's centre mode here. The range bound in attachToState stays 0 to
        // 1 in both states.
        knob.setCentreMode (0.0, bipolarButton.getToggleState() ? 0.01 : 0.0);
        knob.repaint();
    }
    else if (value.refersToSameSourceAs (powerButton.getToggleStateValue()))
    {
        const bool on = powerButton.getToggleState();
        // The power button is not in this list: it has to stay usable to switch the output on
        // again.
        for (auto* control : std::initializer_list<juce::Component*> { &bipolarButton, &dragHandle, &knob, &momentaryButton,
                                                                       &nameLabel, &modeSelector })
            control->setEnabled (on);
    }
}

void MacroUnitPanel::enablementChanged()
{
    // Runs the power branch again, so that the children's own enabled flags follow the power
    // button after the panel or a parent has been enabled or disabled.
    valueChanged (powerButton.getToggleStateValue());
}

void MacroUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void MacroUnitPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    // The frame is inset by one pixel because a stroke of width 1 reaches half a pixel beyond its
    // path. At W = 100 the path runs from 1 to 99 and the stroke from 0.5 to 99.5, inside the
    // bounds.
    const int wi = juce::jmax (W - 2, 0), hi = juce::jmax (H - 2, 0);
    juce::Path frame, outline;
    frame.addRoundedRectangle (1.0f, 1.0f, static_cast<float> (wi), static_cast<float> (hi), 2.0f);
    // The stroke is turned into an area of its own, so the fill colour paints a thin ring and not
    // a solid rectangle.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, frame);
    frameShape.setPath (outline);

    const int my = juce::jlimit (1, 8, LayoutShare::inFloat (H, 0.04f));
    const int mx = juce::jlimit (1, 8, LayoutShare::inFloat (W, 0.04f));
    const int left = mx + 1, top = my + 1;
    const int cw = juce::jmax (wi - 2 * mx, 0), ch = juce::jmax (hi - 2 * my, 0);

    const int rowH = juce::jmin (LayoutShare::inFloat (ch, 0.15f), ch);
    // The height still unused. Each later piece is capped by it and then taken off, so a very
    // small control gives empty pieces and not negative ones.
    int rest = ch - rowH;
    const int bw = LayoutShare::inFloat (cw, 0.28f), g = LayoutShare::inFloat (cw, 0.07f);
    // Centres the three equal cells: with cw = 100, bw = 28 and g = 7 they need 3 * 28 + 2 * 7 =
    // 98, and the 2 left over are shared between the sides.
    const int x = left + LayoutShare::inFloat (cw - 3 * bw - 2 * g, 0.5f);
    powerButton.setBounds (x, top, bw, rowH);
    bipolarButton.setBounds (x + bw + g, top, bw, rowH);
    dragHandle.setBounds (x + 2 * bw + 2 * g, top, bw, rowH);

    const int s = juce::jmin (LayoutShare::inFloat (rowH, 0.62f), rest);
    const int kt = top + rowH + s;
    rest -= s;
    const int kh = juce::jmin (LayoutShare::inFloat (rest, 0.53f), rest);
    rest -= kh;

    const int e = LayoutShare::inFloat (cw, 0.035f);
    knob.setBounds (left + e, kt + e, juce::jmax (cw - 2 * e, 0), juce::jmax (kh - 2 * e, 0));

    const int cwS = juce::jmin (LayoutShare::inFloat (cw, 0.31f), cw);
    const int r = cw - cwS;
    const int b = juce::jmin (juce::jlimit (1, 10, LayoutShare::inFloat (r, 0.06f)), r);
    // Starts in the same band as the knob but leaves the right-hand column to the modulation
    // slots. As b is capped by r, the width cannot fall below zero.
    momentaryButton.setBounds (left, kt, r - b, kh);

    const int sx = left + cw - cwS;
    const int v = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (kh, 0.09f)), cwS);
    const int sw = juce::jmax (cwS - v, 0);
    const int t = LayoutShare::inFloat (kh, 0.05f);
    const int shH = juce::jmax (kh - 2 * t, 0);
    const int half = juce::jmin (LayoutShare::inFloat (shH, 0.5f), shH);
    buttonModKnobs[0].setBounds (sx, kt + t, sw, half);
    // The second slot takes the remainder, so an odd height loses no pixel: of 51 rows, a first
    // half of 25 leaves 26.
    buttonModKnobs[1].setBounds (sx, kt + t + half, sw, shH - half);

    const int u = juce::jmin (LayoutShare::inFloat (rowH, 0.4f), rest);
    const int ly = kt + kh + u;
    rest -= u;
    const int lh = juce::jmin (LayoutShare::inFloat (rest, 0.39f), rest);
    rest -= lh;
    const int f = LayoutShare::inFloat (cw, 0.05f);
    nameLabel.setBounds (left + f, ly, juce::jmax (cw - 2 * f, 0), juce::jmax (lh, 0));

    const int z = juce::jmin (LayoutShare::inFloat (rowH, 0.45f), rest);
    // The selector takes all that remains, so it ends exactly at the lower margin whatever the
    // rounding above did.
    modeSelector.setBounds (left, ly + lh + z, cw, rest - z);
}
