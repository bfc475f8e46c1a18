/*
 * Assembles the panel of one 2-D LFO unit and keeps its figure in step with the state. shapeSlider
 * holds the figure index and is bound to the state, though it is not added as a visible child
 * here. A choice in the popup goes through setShape to that slider, whose value change comes back
 * through valueChanged and has the display rebuild its figure. The two knobs reach the same
 * rebuild through their own callback. The display draws from the engine's record, not from the
 * slider.
 */
#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/modulation/twodlfo/TwodShapeSelPanel2.h"

// Subtracting 32 turns the rack's unit index into the unit's own number: index 33 becomes 1. The
// display picks its engine record by that number, and attachToState derives the source names from
// it.
Mod_TwodLfoPanel::Mod_TwodLfoPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      unitNumber (unitIndex - 32),
      display (data, unitIndex - 32),
      rateControl (palette->twodLfoColour),
      shapeButton (juce::String())
{
    applyKindIdentity();
    setLiveDisplay (display);

    for (auto* child : std::initializer_list<juce::Component*> { &display, &handles, &rateControl, &knobRow })
        addAndMakeVisible (child);
    knobRow.onValueChange = [this] { display.rebuildShape(); };

    // The unit's sources are dragged from the "X" and "Y" handles.
    dragHandle.setVisible (false);

    const auto kind = palette->twodLfoColour;
    setupPowerButton (shapeButton, "Show", palette->colours[7], palette->colours[7], kind.brighter (0.1f),
                      kind.darker (0.4f));
    shapeButton.setLookAndFeel (&shapeButtonLook.get());
    shapeButton.setTooltip ("Selects the shape");
    // A click opens the popup, so the button must not flip an on/off state of its own.
    shapeButton.setClickingTogglesState (false);
    shapeButton.getProperties().set ("svgname", "cate");
    shapeButton.onClick = [this] { showShapeSelector(); };

    updateTitleColour();
}

Mod_TwodLfoPanel::~Mod_TwodLfoPanel()
{
    // The listener goes first, so no change of the figure value can call into a panel being
    // destroyed. JUCE also wants a component to let go of its look before that look is deleted,
    // and this panel may hold the last reference to it.
    shapeSlider.getValueObject().removeListener (this);
    shapeButton.setLookAndFeel (nullptr);
}

void Mod_TwodLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_TwodLfoPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // When beginAttach refuses, nothing below is bound or renamed.
    if (! beginAttach (rackTree, binder, {}, nullptr))
        return;

    const auto& table = ModFields::twodlfo::table;
    rateControl.attachToState (unitTree, binder, keyPrefix, ModFields::defaultOf (table, 'h') > 0.5f,
                               static_cast<int> (ModFields::defaultOf (table, 'j')), 20.005f, ModFields::defaultOf (table, 'k'));
    // Each unit offers two sources, numbered from 1 across the units: unit 0 gives TDLFO1 and
    // TDLFO2, unit 3 gives TDLFO7 and TDLFO8.
    handles.setSourceNames ("TDLFO" + juce::String (2 * unitNumber + 1), "TDLFO" + juce::String (2 * unitNumber + 2));
    knobRow.attachToState (unitTree, binder, keyPrefix);
    excludeSlotKeysOf (table);

    const auto& shape = ModFields::field (table, 's');
    // The panel stops listening while the slider is rebound and starts again afterwards, also when
    // attachToState runs a second time. The first figure therefore comes from the explicit
    // rebuildShape below and does not wait for a change.
    shapeSlider.getValueObject().removeListener (this);
    binder->bindSlider (unitTree, keyPrefix + "s0", shape.defaultValue, juce::NormalisableRange<double> (shape.minimum, shape.maximum, shape.step),
                        &shapeSlider);
    shapeSlider.getValueObject().addListener (this);

    display.rebuildShape();
    finishAttach (rackTree, binder);
}

void Mod_TwodLfoPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::twodlfo::table);
}

void Mod_TwodLfoPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateLiveDisplay();

    // The power button is not in this list, so a unit that is off can still be switched on again.
    // The display is left to updateLiveDisplay.
    for (auto* control : std::initializer_list<juce::Component*> { &rateControl, &shapeButton, &handles, &knobRow,
                                                                   &dragHandle, &ctrlSeqTarget })
        control->setEnabled (on);
}

void Mod_TwodLfoPanel::valueChanged (juce::Value&)
{
    display.rebuildShape();
}

void Mod_TwodLfoPanel::setShape (int figure)
{
    // Starting a transaction makes this choice an undo step of its own; otherwise it would join
    // whatever edit came before.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    shapeSlider.setValue (juce::jlimit (0, 5, figure), juce::sendNotificationSync);
}

void Mod_TwodLfoPanel::showShapeSelector()
{
    auto* host = findParentComponentOfClass<KwRackHost>();
    if (host == nullptr)
        return;

    auto* rack = &host->getRackComponent();

    // The popup takes its size from the rack: 1210 by 912 gives an item 96 wide and 547 high,
    // fractions dropped.
    juce::PopupMenu menu;
    menu.addCustomItem (1,
                        std::make_unique<TwodShapeSelPanel2> (static_cast<int> (static_cast<float> (rack->getWidth()) * 0.08f),
                                                              static_cast<int> (static_cast<float> (rack->getHeight()) * 0.6f),
                                                              *this),
                        nullptr, {});

    // The target is a single pixel just above the button's top left corner, held at or below
    // screen y = 0. It is set after withTargetComponent, which also sets the target area and would
    // otherwise overwrite it.
    const auto buttonArea = shapeButton.getScreenBounds();
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withParentComponent (rack)
                            .withTargetComponent (&shapeButton)
                            .withTargetScreenArea ({ buttonArea.getX(), juce::jmax (0, buttonArea.getY() - 1), 1, 1 }));
}

void Mod_TwodLfoPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    // A minimised panel lays out its title strip only; the body's children keep the bounds they
    // had.
    if (minimiseButton.getToggleState())
        return;

    const int X = bodyArea.getX(), Y = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();

    const int d = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.03f));
    const int top = Y + juce::jmin (d, H - 1);
    int left = X + d;
    const int bottom = Y + H - 1;
    const int h = bottom - top;
    int w = juce::jmax (0, W - 2 * d);

    const int g = juce::jmin (w, juce::jlimit (1, 10, LayoutShare::inFloat (w, 0.016f)));
    left += g;
    w -= g;

    // The right column gets about 39% of the width and the display the rest. S is the smaller of h
    // and L, so the display is never taller than it is wide, and any height left over goes to the
    // rate section and the knobs.
    const int R = juce::jmin (w, LayoutShare::inFloat (w, 0.39f));
    const int L = w - R;
    const int S = juce::jmin (h, L);
    display.setBounds (left, top, L, S);

    const int c = juce::jmin (R, juce::jlimit (1, 8, LayoutShare::inFloat (R, 0.07f)));
    const int R2 = R - c;
    // The bottom quarter of the display's height is kept for the shape button, with a gap of a
    // fifth of that above it. With S = 200, B is 50 and C is 10, which leaves the handles 140.
    const int B = juce::jmin (S, LayoutShare::inFloat (S, 0.25f));
    const int C = juce::jmin (S - B, LayoutShare::inFloat (B, 0.2f));
    handles.setBounds (left + L + c, top, R2, S - B - C);

    const int G = juce::jmax (0, B - 2 * LayoutShare::inFloat (B, 0.08f));
    const int D = juce::jmax (0, R2 - 2);
    const int E = LayoutShare::inFloat (D, 0.45f);
    // J is zero or negative, so adding it below trims a margin from both sides. The button's lower
    // edge ends up two pixels above the display's whenever V is at least 2.
    const int J = -2 * LayoutShare::inFloat (G, 0.06f);
    const int K = LayoutShare::inFloat (juce::jmax (0, juce::jmin (D, E) + J), 1.5f);
    const int V = juce::jmax (0, G + J);
    shapeButton.setBounds (left + L + 1 + LayoutShare::inFloat (K, 0.15f), top + S - V, juce::jmax (0, K - 2),
                           juce::jmax (0, V - 2));

    const int P = w;
    // If the display uses the full height, q and the rate section's height both become 0. In the
    // same case y2 is held at bottom, which keeps the knob row's height from going negative.
    const int q = juce::jmin (h - S, juce::jlimit (1, 10, LayoutShare::inFloat (S, 0.05f)));
    const int Q = juce::jmin (P, LayoutShare::inFloat (P, 0.54f));
    rateControl.setBounds (left, top + S + q, Q, h - S - q);

    const int u = juce::jmin (P - Q, LayoutShare::inFloat (P - Q, 0.1f));
    const int y2 = juce::jmin (bottom, top + S + 1);
    knobRow.setBounds (left + Q + u, y2, P - Q - u, bottom - y2);
}
