/*
 * Builds the panel of one gate sequencer and ties its controls to the unit's state tree. The
 * constructor styles the controls and sets their callbacks, and attachToState() later binds them,
 * with its binds standing between beginAttach() and finishAttach(). The running direction lives in
 * a slider that is not on screen, so a pop-up opened from a button stands in for a visible
 * control, and setDirection() writes the value. resized() splits the body into the grid with a
 * button column beside it and a bottom row for rate and shuffle.
 */
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"
#include "gui/modulation/gateseq/GateSeqDirSelPanel.h"
#include "gui/rack/KwRackHost.h"
#include "gui/controls/Mslider.h"

namespace
{
// Holding either key during a drag swaps between velocity and absolute dragging. The cast is
// needed because OR-ing two enumerators gives an int, while the slider call takes the enum type.
const auto dragSwapModifiers =
    static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
} // namespace

// The grid gets its own 0..3 number: unit 48 becomes 0 and unit 51 becomes 3. The clamp keeps that
// number in range even for a wrong unit index, since members are built before the check in the
// body can run.
Mod_GateSeqPanel::Mod_GateSeqPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      gridPanel (juce::jlimit (0, 3, unitIndex - firstUnit), data),
      rateCtrl (palette->gateSeqColour)
{
    // The assertion is gone in release builds, so the test is repeated and a wrong index then just
    // leaves the kind identity unset.
    jassert (hasValidIndex());
    if (hasValidIndex())
        applyKindIdentity();

    const auto& c = palette->colours;
    const auto gateColour = palette->gateSeqColour;
    // An alpha of 0x1a is 26 of 255, so the thumb colour is a tint of about a tenth opacity.
    const auto thumb = DerivedColours::towardWhite (gateColour, 0.6666667f).withAlpha (static_cast<juce::uint8> (0x1a));
    const double velocityOffset = palette->velocityOffsets[0];

    gridFrame.setFill (c[7]);
    gridFrame.setInterceptsMouseClicks (false, false);
    // Order matters here: later children are drawn on top, so the frame has to come before the
    // grid that sits inside it.
    for (auto* child : std::initializer_list<juce::Component*> { &gridFrame, &gridPanel, &rateCtrl })
        addAndMakeVisible (child);

    addAndMakeVisible (shuffleLabel);
    shuffleLabel.setText ("Shuffle", juce::dontSendNotification);
    shuffleLabel.setJustificationType (juce::Justification::centredLeft);
    shuffleLabel.setEditable (false, false, false);
    shuffleLabel.setLookAndFeel (&labelLook.get());
    shuffleLabel.setColour (juce::Label::backgroundColourId, c[5]);
    shuffleLabel.setColour (juce::Label::textColourId, c[15]);
    shuffleLabel.getProperties().set ("bgcolor", c[5].toString());
    shuffleLabel.getProperties().set ("fontsize", static_cast<double> (0.62f));
    shuffleLabel.getProperties().set ("fontface", "Medium");

    setupPowerButton (directionButton, "Show", c[7], c[7], DerivedColours::towardWhite (gateColour, 0.9090909f),
                      DerivedColours::scaled (gateColour, 0.71428573f));
    directionButton.setLookAndFeel (&circleArrowLook.get());
    directionButton.setTooltip ("Selects running the direction");
    // A click opens the pop-up and must leave no on/off state behind, because the direction is
    // held in directionSlider.
    directionButton.setClickingTogglesState (false);
    directionButton.getProperties().set ("svgname", "cate");
    directionButton.getProperties().set ("bgcolor", c[7].toString());
    directionButton.onClick = [this] { openDirectionPopup(); };

    addAndMakeVisible (diceButton);
    diceButton.setUpAsDice (diceLook.get(), c[5], DerivedColours::scaled (gateColour, 0.8333333f),
                            DerivedColours::towardWhite (gateColour, 0.5555556f));
    // The dice passes on whether it was right-clicked, read at the moment of the click.
    diceButton.onClick = [this] { gridPanel.randomizeCells (diceButton.rightClicked); };

    addAndMakeVisible (revButton);
    revButton.setLookAndFeel (&backLook.get());
    revButton.setClickingTogglesState (true);
    revButton.setButtonText ("rev");
    revButton.setTooltip ("Reverses the running direction");
    revButton.getProperties().set ("fontsize", 1.0);
    revButton.getProperties().set ("outlinecolor", DerivedColours::scaled (c[16], 0.6666667f).toString());
    revButton.setColour (juce::TextButton::buttonOnColourId, c[16]);
    revButton.setColour (juce::TextButton::buttonColourId, c[5]);
    revButton.setColour (juce::TextButton::textColourOffId, DerivedColours::towardWhite (c[19], 0.5263158f));
    revButton.setColour (juce::TextButton::textColourOnId, c[18]);

    addAndMakeVisible (stepSizeBox);
    stepSizeBox.setName ("StepSize");
    stepSizeBox.setTooltip ("Set the step size");
    stepSizeBox.setLookAndFeel (&numboxLook.get());
    stepSizeBox.getProperties().set ("fontsize", static_cast<double> (0.8f));
    stepSizeBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepSizeBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The angles run clockwise from the top, from 225 to 495 degrees, which is a sweep of 270
    // degrees. The last argument stops a drag at the ends instead of letting it wrap round.
    stepSizeBox.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    stepSizeBox.setVelocityModeParameters (1.0, 1, velocityOffset, true, dragSwapModifiers);
    stepSizeBox.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    stepSizeBox.setColour (juce::Slider::textBoxBackgroundColourId, c[7]);
    stepSizeBox.setColour (juce::Slider::thumbColourId, thumb);
    stepSizeBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    // The range has to be set before the value: a fresh slider runs from 0 to 10 and would cut 16
    // down to 10. attachToState() binds with the same 2..16 range.
    stepSizeBox.setRange (2.0, 16.0, 1.0);
    stepSizeBox.setValue (16.0, juce::dontSendNotification);

    // Ten whole-number directions. Keep this range in step with the clamp in setDirection() and
    // the range given to bindSlider().
    directionSlider.setRange (0.0, 9.0, 1.0);

    addAndMakeVisible (shuffleKnob);
    shuffleKnob.slider.setName ("Shuffle");
    shuffleKnob.setKnobColour (c[5]);
    shuffleKnob.slider.setColour (juce::Slider::textBoxTextColourId, c[15]);
    shuffleKnob.getValueLabel().setColour (juce::Label::textColourId, c[15]);
    shuffleKnob.slider.setColour (juce::Slider::thumbColourId, thumb);
    shuffleKnob.setModColours (c[13]);
    shuffleKnob.setFontSize (1.6f);
    shuffleKnob.modSlotShare = 0.25f;
    shuffleKnob.modSlotsBeside = false;
    shuffleKnob.visibleModSlots = 2;
    // The slot settings above are assigned directly, so the knob is told to lay itself out again
    // with them.
    shuffleKnob.resized();
    shuffleKnob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    shuffleKnob.slider.setColour (juce::Slider::textBoxBackgroundColourId, c[14]);
    shuffleKnob.slider.getProperties().set ("fontface", "Medium");
    shuffleKnob.slider.getProperties().set ("fontsize", static_cast<double> (0.7f));
    shuffleKnob.slider.setVelocityModeParameters (1.0, 1, velocityOffset, true, dragSwapModifiers);
    shuffleKnob.slider.setTooltip ("Sets the shuffle amount +/- 100%");

    updateTitleColour();
}

Mod_GateSeqPanel::~Mod_GateSeqPanel()
{
    // The pop-up's content was built with a reference to this panel, so a box that is still open
    // is told to close. The safe pointer is null once the box has been deleted.
    if (directionBox != nullptr)
        directionBox->dismiss();

    // The looks are shared objects that die with their last holder, so the controls let go of them
    // while both still exist.
    for (auto* control : std::initializer_list<juce::Component*> { &shuffleLabel, &directionButton, &diceButton, &revButton,
                                                                   &stepSizeBox })
        control->setLookAndFeel (nullptr);
}

void Mod_GateSeqPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    jassert (hasValidIndex());
    // Unit 48 attaches as "GATESEQ1" and unit 51 as "GATESEQ4". If beginAttach() refuses, nothing
    // is bound; unitTree and keyPrefix are read below only after it has succeeded.
    if (! hasValidIndex() || ! beginAttach (rackTree, binder, "GATESEQ" + juce::String (unitId - firstUnit + 1), nullptr))
        return;

    const auto& table = ModFields::gateseq::table;
    // The field table stores floats, so the switch default becomes a bool by comparing with 0.5
    // and the 'j' default is cut to an int.
    rateCtrl.attachToState (unitTree, binder, keyPrefix, ModFields::defaultOf (table, 'h') > 0.5f,
                            static_cast<int> (ModFields::defaultOf (table, 'j')), 4.005f, ModFields::defaultOf (table, 'k'));

    // These keys are the prefix, the field letter and a "0". The shuffle knob further down is
    // given its key without the digit.
    binder->bindSlider (unitTree, keyPrefix + "c0", ModFields::defaultOf (table, 'c'), { 2.0, 16.0, 1.0 }, &stepSizeBox);
    binder->bindSlider (unitTree, keyPrefix + "d0", ModFields::defaultOf (table, 'd'), { 0.0, 9.0, 1.0 }, &directionSlider);
    binder->bindToggle (unitTree, keyPrefix + "e0", ModFields::defaultOf (table, 'e') > 0.5f, &revButton);

    gridPanel.attachToState (unitTree, binder, keyPrefix);

    shuffleKnob.bindToState (unitTree, binder, keyPrefix + "n", ModFields::defaultOf (table, 'n'), juce::NormalisableRange<double> (-1.0, 1.0));
    shuffleKnob.slider.getProperties().set ("biflag", 1.0);
    shuffleKnob.slider.textFromValueFunction = percentFloorValueText;
    // Assigning a text function does not change the text already shown, so it is refreshed by
    // hand.
    shuffleKnob.slider.updateText();
    excludeSlotKeysOf (table);

    finishAttach (rackTree, binder);
}

void Mod_GateSeqPanel::resetToDefaults()
{
    // This is the table attachToState() takes its defaults from, so a reset and a first binding
    // agree.
    if (hasValidIndex())
        resetToTableDefaults (ModFields::gateseq::table);
}

void Mod_GateSeqPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();

    // The power button is left out of the list on purpose of use: disabled with the rest, it could
    // not switch the unit on again.
    for (auto* control : std::initializer_list<juce::Component*> { &gridPanel, &rateCtrl, &directionButton, &revButton,
                                                                   &shuffleKnob, &stepSizeBox, &diceButton, &shuffleLabel,
                                                                   &dragHandle, &ctrlSeqTarget })
        control->setEnabled (on);
}

void Mod_GateSeqPanel::setDirection (int direction)
{
    // A direction of 12 becomes 9 and -1 becomes 0. With the synchronous notification the slider's
    // listeners have run by the time this returns.
    directionSlider.setValue (juce::jlimit (0, 9, direction), juce::sendNotificationSync);
}

void Mod_GateSeqPanel::openDirectionPopup()
{
    // Without a host above the panel there is no rack to hold the box, so nothing opens.
    auto* host = findParentComponentOfClass<KwRackHost>();
    if (host == nullptr)
        return;

    auto* rack = &host->getRackComponent();

    auto popup = std::make_unique<GateSeqDirSelPanel> (*this);
    popup->setSize (LayoutShare::inFloat (rack->getWidth(), 0.06f), LayoutShare::inFloat (rack->getHeight(), 0.79f));

    // The box takes ownership of the content and becomes a child of the rack. The area it points
    // at must therefore be in the rack's coordinates, while the button's bounds are in this
    // panel's. The box deletes itself when closed, which is why only a safe pointer to it is kept.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup),
                                                        rack->getLocalArea (this, directionButton.getBounds()), rack);
    box.setColour (0x1000af0, palette->colours[7]);
    box.setColour (0x1000af1, DerivedColours::scaled (palette->gateSeqColour, 0.6666667f));
    directionBox = &box;
}

// It does not matter which value changed: the whole rack is laid out again, or nothing happens
// while the panel is outside a host.
void Mod_GateSeqPanel::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void Mod_GateSeqPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_GateSeqPanel::resized()
{
    layoutTitleBar();
    // A minimised panel keeps the old bounds of its body controls; they are worked out again once
    // it is opened.
    if (minimiseButton.getToggleState())
        return;

    const int X = bodyArea.getX(), Y = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();
    // The margin m is 1 to 12 pixels. The usable height A ends one pixel above the body's bottom:
    // with Y 0, H 201 and m 7, T is 7 and A is 193. U is whatever L leaves of A, so rounding
    // cannot open a gap between the two parts.
    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.035f));
    const int V = juce::jmax (W - 2 * m, 0);
    const int T = juce::jmin (Y + m, Y + H - 1);
    const int A = (Y + H - 1) - T;
    const int L = juce::jmin (A, LayoutShare::inFloat (A, 0.48f));
    const int U = A - L;

    // The grid in its frame.
    const int G = juce::jmin (U, V);
    // The frame is square, G by U, unless the width V is smaller than U. With U 100 and V 160 it
    // takes 100 pixels and leaves 60 for the button column.
    juce::Path frame;
    frame.addRoundedRectangle (static_cast<float> (X + m), static_cast<float> (T), static_cast<float> (G),
                               static_cast<float> (U), 2.0f);
    gridFrame.setPath (frame);
    const int e = juce::jlimit (1, 8, LayoutShare::inFloat (U, 0.05f));
    // The inset e comes off both sides, so a 100 pixel frame with e 5 holds a 90 pixel grid.
    gridPanel.setBounds (X + m + e, T + e, juce::jmax (G - 2 * e, 0), juce::jmax (U - 2 * e, 0));

    // The bottom row: rate section, then the Shuffle caption over its knob.
    const int g = juce::jmin (L, LayoutShare::inFloat (L, 0.1f));
    // The gap g is taken out of L, so the row still ends at T + A.
    const int R = T + U + g;
    const int B = L - g;
    const int S = juce::jmin (V, LayoutShare::inFloat (V, 0.41f));
    rateCtrl.setBounds (X + m, R, V - S, B);
    // The gap p is taken out of the shuffle share S, which keeps the knob's right edge at X + m +
    // V.
    const int p = juce::jmin (S, juce::jlimit (1, 10, LayoutShare::inFloat (S, 0.1f)));
    const int shuffleX = X + m + V - S + p;
    const int q = juce::jmin (B, juce::jlimit (1, 6, LayoutShare::inFloat (B, 0.04f)));
    const int F = B - q;
    const int Fl = juce::jmin (F, LayoutShare::inFloat (F, 0.32f));
    shuffleLabel.setBounds (shuffleX, R, S - p, Fl);
    // The gap j grows with the caption and is capped at the height left, so the knob's height
    // cannot go negative. With B 78, q 3, Fl 24 and j 3 the knob gets 48.
    const int j = juce::jmin (F - Fl, LayoutShare::inFloat (Fl, 0.13f));
    shuffleKnob.setBounds (shuffleX, R + Fl + j, S - p, F - Fl - j);

    // The button column right of the grid, from the bottom up: rev, direction, StepSize, Dice.
    const int Q = V - G;
    // Q is the width right of the frame. With Q 60, r 9 and t 5 the buttons are K = 41 wide; with
    // Q 0 the clamp makes K 0 instead of negative.
    const int r = juce::jmin (Q, LayoutShare::inFloat (Q, 0.15f));
    const int t = juce::jlimit (1, 12, LayoutShare::inFloat (Q - r, 0.1f));
    const int columnX = X + m + G + r + t;
    const int K = juce::jmax (Q - r - 2 * t, 0);
    // Z is the height still free, counted from T, and shrinks as each button is placed from the
    // bottom up.
    int Z = juce::jmax (U - juce::jmin (U, juce::jlimit (1, 12, LayoutShare::inFloat (U, 0.1f))), 0);

    const int w = juce::jmin (Z, LayoutShare::inFloat (Z, 0.09f));
    // The rev button also takes the strip reserved under Z, less one pixel. With U 100, Z starts
    // at 90 and w is 8, so y0 is T + 82 and the button is 17 high.
    const int y0 = juce::jmin (T + U - 1, T + Z - w);
    revButton.setBounds (columnX, y0, K, T + U - 1 - y0);
    Z -= w;
    Z -= juce::jmin (Z, juce::jlimit (1, 10, LayoutShare::inFloat (Z, 0.07f)));

    const int D = juce::jmin (Z, LayoutShare::inFloat (Z, 0.18f));
    directionButton.setBounds (columnX, T + Z - D, K, D);
    // Half the button's height is left as a gap above it: Z 80 with D 14 leaves 59.
    Z = Z - D - juce::jmin (Z - D, LayoutShare::inFloat (D, 0.5f));

    // StepSize is as high as it is wide unless less height is left; the dice then takes a square
    // at most from the remainder, at the top.
    const int E = juce::jmin (Z, K);
    stepSizeBox.setBounds (columnX, T + Z - E, K, E);
    Z -= E;

    diceButton.setBounds (columnX, T, K, juce::jmin (Z, K));
}
