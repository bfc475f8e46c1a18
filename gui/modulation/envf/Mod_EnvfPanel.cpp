/*
 * Assembles an envelope-follower unit from a switch, a level trace and a knob row on top of the
 * common unit panel. Attaching runs between the base's beginAttach() and finishAttach(), with the
 * controls bound in the middle under the unit's key prefix. Power and minimise states come from
 * the base's buttons and decide what is enabled and laid out.
 */
#include "gui/modulation/envf/Mod_EnvfPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/modulation/lfo/LfoCtrlButtonPanel.h"

Mod_EnvfPanel::Mod_EnvfPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      display (data, unitIndex - 12)
{
    applyKindIdentity();
    setLiveDisplay (display);

    addAndMakeVisible (display);
    addAndMakeVisible (knobRow);
    addAndMakeVisible (extButton);
    setUpSwitchButton (extButton, buttonLook.get(), "Ext",
                       "If active, the env follower will react to the side chain input signal");
}

Mod_EnvfPanel::~Mod_EnvfPanel()
{
    extButton.setLookAndFeel (nullptr);
}

void Mod_EnvfPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_EnvfPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Unit 12 is named ENV1 and unit 15 ENV4. If the base declines to attach, nothing here is
    // bound.
    if (! beginAttach (rackTree, binder, "ENV" + juce::String (unitId - 11), nullptr))
        return;

    const auto& table = ModFields::envf::table;
    binder->bindToggle (unitTree, keyPrefix + "c0", ModFields::defaultOf (table, 'c') > 0.5f, &extButton);
    knobRow.attachToState (unitTree, binder, keyPrefix);
    excludeSlotKeysOf (table);

    finishAttach (rackTree, binder);
}

void Mod_EnvfPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::envf::table);
}

void Mod_EnvfPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateLiveDisplay();

    // The power button is not in this list, so the unit can be switched on again.
    for (auto* control : std::initializer_list<juce::Component*> { &extButton, &knobRow, &dragHandle, &ctrlSeqTarget })
        control->setEnabled (on);
}

void Mod_EnvfPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    if (minimiseButton.getToggleState())
        return;

    const int x0 = bodyArea.getX(), y0 = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();

    // For a body 207 high and 400 wide, with whole-pixel shares, m is 6 and R starts at 200. The
    // top row a takes 40 and leaves the knobs 160, ending one pixel above the bottom. The switch
    // is 24 wide, the gap g is 4 and the display gets 359.
    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.03f));
    const int iw = juce::jmax (W - 2 * m, 0);
    const int t = juce::jmin (y0 + m, y0 + H - 1);
    int R = y0 + H - 1 - t;

    const int a = juce::jmin (LayoutShare::inFloat (R, 0.2f), R);
    R -= a;

    const int bw = juce::jmin (LayoutShare::inFloat (a, 0.6f), iw);
    const int k = LayoutShare::inFloat (a, 0.13f);
    extButton.setBounds (x0 + m, t + k, bw, juce::jmax (a - 2 * k, 0));

    int r = iw - bw;
    const int g = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (a, 0.1f)), r);
    r -= g;
    display.setBounds (x0 + m + bw + g, t, juce::jmax (r - juce::jlimit (1, 6, LayoutShare::inFloat (a, 0.035f)), 0), a);

    knobRow.setBounds (x0 + m, t + a, iw, R);
}
