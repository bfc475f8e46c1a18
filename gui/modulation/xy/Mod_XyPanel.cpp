/*
 * Keeps a square pad and a row of two knobs in step. A press on the pad goes out through
 * onPointerMove to the knob sliders, and a knob change comes back through onValueChange to
 * re-place the dot, so the dot follows the stored values and not the pointer itself. The base
 * class supplies the title bar, the state tree and the body area that resized divides.
 */
#include "gui/modulation/xy/Mod_XyPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"

Mod_XyPanel::Mod_XyPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      pad (data, unitIndex - 16)
{
    applyKindIdentity();
    setLiveDisplay (pad);

    addAndMakeVisible (pad);
    addAndMakeVisible (knobRow);
    dragHandle.setVisible (false);

    pad.onPointerMove = [this] (double x, double y)
    {
        knobRow.knobs[0].slider.setValue (x, juce::sendNotification);
        knobRow.knobs[1].slider.setValue (y, juce::sendNotification);
    };
    knobRow.onValueChange = [this] { pad.placeDot(); };
}

Mod_XyPanel::~Mod_XyPanel() = default;

void Mod_XyPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_XyPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // The title strip's handle is never named: the outputs have their own.
    if (! beginAttach (rackTree, binder, {}, nullptr))
        return;

    // Unit 16 becomes k = 0 with the handles XY1 and XY2, unit 19 becomes k = 3 with XY7 and XY8.
    const int k = unitId - 16;
    knobRow.attachToState (unitTree, binder, keyPrefix, "XY" + juce::String (2 * k + 1), "XY" + juce::String (2 * k + 2));
    excludeSlotKeysOf (ModFields::xy::table);

    finishAttach (rackTree, binder);
    pad.placeDot();
}

void Mod_XyPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::xy::table);
}

void Mod_XyPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateLiveDisplay();
    knobRow.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void Mod_XyPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    if (minimiseButton.getToggleState())
        return;

    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int x = bodyArea.getX(), y = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();

    // With w = 200 and h = 300 the margin d is 9, iw is 182, A is 290, s is 173 and r is 6. The
    // pad is then 167 wide and 173 high, and the knob row gets 110 of the 117 pixels left below
    // it.
    const int d = juce::jlimit (1, 12, toInt (static_cast<float> (h) * 0.03f));
    const int iw = juce::jmax (w - 2 * d, 0);
    const int t = juce::jmin (y + d, y + h - 1);
    const int A = (y + h - 1) - t;
    const int s = juce::jmin (toInt (static_cast<float> (iw) * 0.955f), A);
    const int r = juce::jlimit (1, 6, toInt (static_cast<float> (s) * 0.035f));

    pad.setBounds (x + d + iw / 2 - s / 2, t, juce::jmax (s - r, 0), s);

    const int R = A - s;
    const int g = juce::jmin (toInt (static_cast<float> (R) * 0.06f), R);
    knobRow.setBounds (x + d, t + s + g, iw, R - g);
}
