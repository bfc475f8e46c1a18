/*
 * Assembles a random unit's panel from a trace display, a switch row, a rate section and a knob
 * row. Attaching binds the three control parts to the same unit tree and key prefix, and the rate
 * defaults come from the table that a reset also uses. The layout stacks the parts below the title
 * bar and leaves them untouched while the unit is minimised.
 */
#include "gui/modulation/random/Mod_RndPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"

// The display counts from zero: unit 8 reads engine record 0, unit 11 reads record 3.
Mod_RndPanel::Mod_RndPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      display (data, unitIndex - 8),
      rateControl (palette->rndColour)
{
    applyKindIdentity();
    setLiveDisplay (display);

    for (auto* child : std::initializer_list<juce::Component*> { &display, &switchRow, &rateControl, &knobRow })
        addAndMakeVisible (child);
}

Mod_RndPanel::~Mod_RndPanel() = default;

void Mod_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_RndPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Unit 8 becomes "RND1" and unit 11 "RND4"; a false result leaves the controls below unbound.
    if (! beginAttach (rackTree, binder, "RND" + juce::String (unitId - 7), nullptr))
        return;

    const auto& table = ModFields::rnd::table;
    switchRow.attachToState (unitTree, binder, keyPrefix);
    // The table holds floats, so a default above 0.5 for 'h' counts as on, and 'j' loses any
    // fraction.
    rateControl.attachToState (unitTree, binder, keyPrefix, ModFields::defaultOf (table, 'h') > 0.5f,
                               static_cast<int> (ModFields::defaultOf (table, 'j')), 20.005f, ModFields::defaultOf (table, 'k'));
    knobRow.attachToState (unitTree, binder, keyPrefix);
    excludeSlotKeysOf (table);
    finishAttach (rackTree, binder);
}

void Mod_RndPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::rnd::table);
}

void Mod_RndPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateLiveDisplay();

    // The power button is not in this list, since a disabled button could not switch the unit back
    // on.
    for (auto* control : std::initializer_list<juce::Component*> { &switchRow, &knobRow, &rateControl, &dragHandle,
                                                                   &ctrlSeqTarget })
        control->setEnabled (on);
}

void Mod_RndPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    if (minimiseButton.getToggleState())
        return;

    const int x0 = bodyArea.getX(), y0 = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.03f));
    const int iw = juce::jmax (W - 2 * m, 0);
    // Capped at the body's last pixel row, so that R starts at zero or more even when H is 0.
    const int t = juce::jmin (y0 + m, y0 + H - 1);
    // R is the height still free; each strip takes at most R and is then subtracted, so the strips
    // cannot overlap. With H = 200, m is 6 and R starts at 193; the display takes about 65, the
    // switch row about 38, and roughly 86 remain for the rate section and knobs.
    int R = y0 + H - 1 - t;

    const int a = juce::jmin (LayoutShare::inFloat (R, 0.34f), R);
    R -= a;
    display.setBounds (x0 + m, t, juce::jmax (iw - juce::jlimit (1, 6, LayoutShare::inFloat (a, 0.035f)), 0), a);

    const int b = juce::jmin (LayoutShare::inFloat (R, 0.3f), R);
    R -= b;
    const int k = LayoutShare::inFloat (b, 0.18f);
    const int bh = juce::jmax (b - 2 * k, 0);
    const int bw = juce::jmax (iw - 2, 0);
    const int k2 = LayoutShare::inFloat (bw, 0.08f);
    switchRow.setBounds (x0 + m + 1 + k2, t + a + k, juce::jmax (bw - 2 * k2, 0), bh);

    const int g = juce::jmin (juce::jlimit (1, 10, LayoutShare::inFloat (bh, 0.15f)), R);
    R -= g;
    const int yb = t + a + b + g;

    const int h2 = juce::jmin (LayoutShare::inFloat (iw, 0.5f), iw);
    rateControl.setBounds (x0 + m + 1, yb + 1, juce::jmax (h2 - 2, 0), juce::jmax (R - 2, 0));

    const int r = iw - h2;
    const int g2 = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (r, 0.06f)), r);
    knobRow.setBounds (x0 + m + h2 + g2, yb, r - g2, R);
}
