/*
 * Shows one LFO unit and keeps its waveform drawing in step with its controls. The child panels
 * hold the settings, bound to the unit tree in attachToState, and the display fetches them through
 * getShapeSettings, so the callbacks carry no values and just ask for a redraw. The "Show" toggle
 * drives the layout instead: its listener makes the rack lay itself out again, and getWidthFactor
 * and resized both read that toggle to find the width and the place of the extra row.
 */
#include "gui/modulation/lfo/Mod_LfoPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"

// The callback given to display reads switchRow, extraRow and waveformSelector, which are declared
// after display and do not exist yet while it is constructed. It must therefore not be called
// before this constructor's body runs.
Mod_LfoPanel::Mod_LfoPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      display ([this] { return getShapeSettings(); }, data, unitIndex),
      rateControl (palette->lfoColour),
      waveformSelector (true)
{
    applyKindIdentity();
    setLiveDisplay (display);

    separator.setFill (juce::Colour (0xff121212));
    separator.setInterceptsMouseClicks (false, false);

    for (auto* child : std::initializer_list<juce::Component*> { &separator, &display, &waveformSelector, &rateControl,
                                                                 &switchRow, &extraRow })
        addAndMakeVisible (child);

    const auto& c = palette->colours;
    setupPowerButton (showButton, "Show", c[3], c[5], c[9], juce::Colour (0xff000000));
    showButton.setLookAndFeel (&showLook.get());
    // Listening to the toggle's Value rather than to clicks also catches a state set from code or
    // from the bound tree.
    showButton.getToggleStateValue().addListener (this);
    showButton.setTooltip ("Shows extra parameters");

    waveformSelector.onIndexChange = [this] { display.scheduleRedraw(); };
    switchRow.onSwitchChange = [this] (bool bipolar)
    {
        // The rebuild has to come before the redraw, so that the redraw uses the new wave shape.
        // When the flag is false, a redraw alone is enough.
        if (bipolar)
            display.rebuildWaveShape();
        display.scheduleRedraw();
    };
    extraRow.onShapeChange = [this] { display.scheduleRedraw(); };
    updateTitleColour();
}

Mod_LfoPanel::~Mod_LfoPanel()
{
    // The Value holds a plain pointer to its listener, so it is dropped here while the panel still
    // exists.
    showButton.getToggleStateValue().removeListener (this);
    showButton.setLookAndFeel (nullptr);
}

void Mod_LfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

LfoShapeSettings Mod_LfoPanel::getShapeSettings() const
{
    // Taken afresh from the controls at each call, so there is no cached copy to keep in step.
    // Smooth and the rate are left out, which is why their changes need no redraw here.
    LfoShapeSettings s;
    s.bipolar = switchRow.isOn (LfoCtrlButtonPanel::bipolarSwitch);
    s.invert = switchRow.isOn (LfoCtrlButtonPanel::invertSwitch);
    s.squared = switchRow.isOn (LfoCtrlButtonPanel::squareSwitch);
    s.saturate = switchRow.isOn (LfoCtrlButtonPanel::saturateSwitch);
    s.phase = extraRow.getValue (Mod_LfoExpansionPanel::phaseKnob);
    s.offset = extraRow.getValue (Mod_LfoExpansionPanel::offsetKnob);
    s.level = extraRow.getValue (Mod_LfoExpansionPanel::levelKnob);
    s.waveform = waveformSelector.getCurrentIndex();
    return s;
}

void Mod_LfoPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Unit indexes start at 0 and names at 1, so unit 0 becomes "LFO1". When beginAttach refuses,
    // nothing below is bound.
    if (! beginAttach (rackTree, binder, "LFO" + juce::String (unitId + 1), &showButton))
        return;

    const auto& table = ModFields::lfo::table;
    switchRow.attachToState (unitTree, binder, keyPrefix);
    // The table holds its defaults as floats: 'h' becomes a switch by comparing with 0.5, and 'j'
    // is cut to a whole number.
    rateControl.attachToState (unitTree, binder, keyPrefix, ModFields::defaultOf (table, 'h') > 0.5f,
                               static_cast<int> (ModFields::defaultOf (table, 'j')), 20.005f, ModFields::defaultOf (table, 'k'));
    waveformSelector.attachToState (unitTree, binder, keyPrefix + "g0");
    extraRow.attachToState (unitTree, binder, keyPrefix);
    excludeSlotKeysOf (table);

    // Done after the binding, so that the first drawing follows the bound values and not those the
    // controls were constructed with.
    display.rebuildWaveShape();
    display.scheduleRedraw();
    finishAttach (rackTree, binder);
}

void Mod_LfoPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::lfo::table);
}

float Mod_LfoPanel::getWidthFactor() const
{
    return showButton.getToggleState() ? showWidthFactor : widthFactor;
}

void Mod_LfoPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    updateLiveDisplay();

    for (auto* control : std::initializer_list<juce::Component*> { &showButton, &extraRow, &waveformSelector, &rateControl,
                                                                   &switchRow, &dragHandle, &ctrlSeqTarget })
        control->setEnabled (on);
}

// The "Show" toggle is the one Value this panel listens to, so the argument needs no check.
// Outside a rack nothing happens.
void Mod_LfoPanel::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void Mod_LfoPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    if (minimiseButton.getToggleState())
        return;

    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int X = bodyArea.getX(), Y = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();
    const int P = getHeight();

    // For a body of 312 by 210, the margin d is 6, leaving w = 300 and h = 203.
    const int d = juce::jlimit (1, 12, toInt (static_cast<float> (H) * 0.03f));
    const int top = Y + juce::jmin (d, H - 1);
    const int left = X + d;
    const int h = Y + H - 1 - top;
    const int w = juce::jmax (0, W - 2 * d);
    int M = w;

    juce::Path separatorPath;
    if (showButton.getToggleState())
    {
        // With w = 300 the extra part e gets 118 and the main area M keeps 182. The gaps before
        // and after the separator are 5 each, so the row is 108 wide. Capping each gap by what is
        // left keeps that width from going negative.
        const int e = juce::jmin (w, toInt (static_cast<float> (w) * 0.3952f));
        const int gap = juce::jlimit (1, 8, toInt (static_cast<float> (e) * 0.05f));
        M = w - e;
        const int g1 = juce::jmin (e, gap);
        const float c = juce::jlimit (1.0f, 8.0f, static_cast<float> (h) * 0.01f);
        separatorPath.addRectangle (static_cast<float> (left + M + g1) + 0.5f, static_cast<float> (P / 2 - h / 2) + c, 0.5f,
                                    juce::jmax (0.0f, static_cast<float> (h) - 2.0f * c));
        const int g2 = juce::jmin (e - g1, gap);
        extraRow.setBounds (left + M + g1 + g2, top, e - g1 - g2, h);
    }
    // With "Show" off the path is empty, which removes a separator drawn earlier.
    separator.setPath (separatorPath);

    // The last row takes the remainder, so no pixel is lost to rounding: h = 203 gives 71, 39 and
    // 93.
    const int r1 = juce::jmin (h, toInt (static_cast<float> (h) * 0.35f));
    const int r2 = juce::jmin (h - r1, toInt (static_cast<float> (h - r1) * 0.3f));
    const int r3 = h - r1 - r2;

    const int dw = juce::jmin (M, toInt (static_cast<float> (M) * 0.83f));
    display.setBounds (left, top, juce::jmax (0, dw - juce::jlimit (1, 6, toInt (static_cast<float> (r1) * 0.035f))), r1);

    const int s = juce::jmin (M - dw, juce::jlimit (1, 4, toInt (static_cast<float> (dw) * 0.02f)));
    // The height is limited by the width of the cell, so the button is never taller than wide.
    // With M = 182 and r1 = 71 it becomes 26 by 26.
    showButton.setBounds (left + dw + s + 1, top + 1, juce::jmax (0, M - dw - s - 2),
                          juce::jmax (0, juce::jmin (r1, M - dw - s) - 2));

    const int q = toInt (static_cast<float> (r2) * 0.18f);
    switchRow.setBounds (left + 1, top + r1 + q, juce::jmax (0, M - 2), juce::jmax (0, r2 - 2 * q));

    const int rowY = top + r1 + r2 + 1;
    const int rowH = juce::jmax (0, r3 - 2);
    const int ws = juce::jmin (M, toInt (static_cast<float> (M) * 0.4f));
    const int wsGap = juce::jmin (ws, juce::jlimit (1, 8, toInt (static_cast<float> (ws) * 0.1f)));
    waveformSelector.setBounds (left + 1, rowY, juce::jmax (0, ws - wsGap - 2), rowH);
    rateControl.setBounds (left + ws + 1, rowY, juce::jmax (0, M - ws - 2), rowH);
}
