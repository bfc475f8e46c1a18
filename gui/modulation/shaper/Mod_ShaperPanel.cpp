/*
 * Assembles a shaper unit's panel and keeps its state tree, the engine's record and the widgets in
 * step. attachToState has to come first: it binds the buttons and controls to the tree, finds or
 * creates the curve child and hands it to the display, which draws it and passes the points to the
 * engine. Later changes of the two toggles arrive through valueChanged. While Open is on the curve
 * widgets are hidden, so a preset applied then goes straight to the engine, and the display
 * re-reads the tree on closing.
 */
#include "gui/modulation/shaper/Mod_ShaperPanel.h"

#include "dsp/modulation/ModDataHandler.h"
#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"

// Subtracting firstUnit turns a unit index into a shaper index from 0 to 3: unit 30 is shaper 2.
// The display and the bar already receive that index before the assertion in the body runs.
Mod_ShaperPanel::Mod_ShaperPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      display (unitIndex - firstUnit, data),
      positionBar (data, unitIndex - firstUnit),
      shaperIndex (unitIndex - firstUnit)
{
    jassert (hasValidUnit());
    applyKindIdentity();
    // A minimised panel keeps its children where they were, out of sight: the bar stops polling.
    setLiveDisplay (positionBar);
    const auto& c = palette->colours;

    frame.setFill (c[7]);
    frame.setInterceptsMouseClicks (false, false);
    // Position 0 puts the frame behind the children added after it.
    addAndMakeVisible (frame, 0);

    for (auto* child : std::initializer_list<juce::Component*> { &controls, &display, &positionBar })
        addAndMakeVisible (child);

    const auto outline = c[16].darker (0.6f).toString();
    const std::pair<juce::TextButton*, const char*> buttons[] { { &openButton, "Opens the step seq editor window" },
                                                                { &biButton, "Bipolar switch" } };
    for (const auto& [button, tooltip] : buttons)
    {
        addAndMakeVisible (*button);
        button->setButtonText (button == &openButton ? "Open" : "Bi");
        button->setLookAndFeel (&buttonLook.get());
        button->setClickingTogglesState (true);
        button->setTooltip (tooltip);
        button->getProperties().set ("outlinecolor", outline);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
        button->setColour (juce::TextButton::buttonColourId, c[17]);
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff101010));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    }

    // These lines override what the loop above gave both buttons, so they must stay after it.
    openButton.getProperties().set ("outlinecolor", "0");
    biButton.setColour (juce::TextButton::buttonOnColourId, c[16]);
    biButton.setColour (juce::TextButton::buttonColourId, c[17]);
    biButton.setColour (juce::TextButton::textColourOffId, c[19]);
    biButton.setColour (juce::TextButton::textColourOnId, c[18]);
    // The display takes the bipolar flag from the engine's record, not from this button, when it
    // redraws the centre line.
    biButton.onClick = [this] { display.buildFramePath(); };

    addAndMakeVisible (diceButton);
    diceButton.setUpAsDice (diceLook.get(), c[5], palette->shaperColour.darker (0.2f),
                            palette->shaperColour.brighter (0.8f));
    // A right click passes 1, which restores the default curve; any other click passes 0, which
    // draws a random one.
    diceButton.onClick = [this] { display.applyDiceClick (diceButton.rightClicked ? 1 : 0); };

    updateTitleColour();
    dragHandle.setSecondColour (c[5]);
    dragHandle.repaint();
}

Mod_ShaperPanel::~Mod_ShaperPanel()
{
    // The delayed callback captures this, so it is cancelled before the teardown goes on.
    // Listeners and looks are then detached while the buttons still exist.
    stateUpdate.cancel();
    openButton.getToggleStateValue().removeListener (this);
    biButton.getToggleStateValue().removeListener (this);

    for (auto* button : std::initializer_list<juce::Button*> { &openButton, &biButton, &diceButton })
        button->setLookAndFeel (nullptr);
}

bool Mod_ShaperPanel::hasValidUnit() const noexcept
{
    return shaperIndex >= 0 && shaperIndex < 4;
}

void Mod_ShaperPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_ShaperPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    jassert (hasValidUnit());
    // Shaper index 2 gives the name "SHAPER3". If the index is out of range or beginAttach returns
    // false, nothing below is bound.
    if (! hasValidUnit() || ! beginAttach (rackTree, binder, "SHAPER" + juce::String (shaperIndex + 1), nullptr))
        return;

    const auto& table = ModFields::shaper::table;
    binder->bindToggle (unitTree, keyPrefix + "c0", ModFields::defaultOf (table, 'c') > 0.5f, &biButton);
    biButton.getToggleStateValue().addListener (this);
    controls.attachToState (unitTree, binder, keyPrefix);
    binder->bindToggle (unitTree, keyPrefix + "w0", ModFields::defaultOf (table, 'w') > 0.5f, &openButton);
    openButton.getToggleStateValue().addListener (this);

    // A unit tree without a curve child gets an empty one, added outside the undo history.
    // ValueTree is a handle to shared data, so whatever the display writes through its copy lands
    // in the unit's tree.
    auto curveTree = unitTree.getChildWithName ("editorvt");
    if (! curveTree.isValid())
    {
        curveTree = juce::ValueTree ("editorvt");
        unitTree.appendChild (curveTree, nullptr);
    }
    display.attachToState (curveTree, keyPrefix);

    excludeSlotKeysOf (table);

    attachCtrlSeqTarget (binder);
    stateUpdate.start (stateUpdateMilliseconds, [this]
    {
        updatePowerState();
        openStateChanged();
    });

    copyMatchingProperties (unitTree, rackTree);
    // Attaching the display draws the curve but not the centre line, so the frame is redrawn here,
    // after the state is in place.
    display.buildFramePath();
}

void Mod_ShaperPanel::resetToDefaults()
{
    // If the base does not reset the fields, the curve stays as it is too.
    if (! resetToTableDefaults (ModFields::shaper::table))
        return;

    // The curve carries no undo history: undo brings the keys back, not the curve.
    display.resetCurve();
}

juce::XmlElement Mod_ShaperPanel::createUnitPreset (const juce::String& presetName)
{
    auto preset = Mod_UnitPanelBase::createUnitPreset (presetName);
    const auto curveTree = getCurveTree();

    if (preset.getTagName().isEmpty() || ! curveTree.isValid())
        return preset;

    // The preset element takes ownership of the child, hence the release.
    preset.addChildElement (ShapeDispPanel::createCurveXml (curveTree).release());
    return preset;
}

bool Mod_ShaperPanel::isUnitPresetRoot (const juce::XmlElement& root) const
{
    return root.hasTagName ("Preset") || root.hasTagName ("editorvt");
}

void Mod_ShaperPanel::applyUnitPreset (juce::ValueTree preset)
{
    // Without the child, the preset itself is read as a bare curve, so both accepted root kinds
    // end in the same copy. The target is a handle too: the copy writes into the unit's tree.
    const auto child = preset.getChildWithName ("editorvt");
    const auto source = child.isValid() ? child : preset;
    auto target = getCurveTree();

    if (! ShapeDispPanel::copyPresetCurve (source, target, keyPrefix))
        return;

    if (! openButton.getToggleState())
    {
        display.rebuildFromState();
    }
    else if (engineData != nullptr && hasValidUnit())
    {
        // The hidden display is redrawn when Open goes off; the engine plays the preset now.
        auto points = ShaperUnitData::readCurve (target, keyPrefix);
        // The engine exchanges this list for its previous one, so it gets a local variable that
        // may change.
        engineData->shaperUnits[static_cast<size_t> (shaperIndex)].setPoints (points);
    }
}

void Mod_ShaperPanel::updatePowerState()
{
    // The power button is not in the list, so it can still switch the unit on again. Disabling the
    // display also hides its curve.
    const bool on = powerButton.getToggleState();

    for (auto* control : std::initializer_list<juce::Component*> { &display, &openButton, &biButton, &controls,
                                                                   &dragHandle, &ctrlSeqTarget })
        control->setEnabled (on);

    updateLiveDisplay();
}

void Mod_ShaperPanel::openStateChanged()
{
    const bool open = openButton.getToggleState();

    for (auto* component : std::initializer_list<juce::Component*> { &display, &positionBar, &diceButton })
        component->setVisible (! open);

    if (! open)
        display.rebuildFromState();
}

void Mod_ShaperPanel::valueChanged (juce::Value& value)
{
    // Both toggles share this listener. JUCE may pass another Value object than the one listened
    // to, so the sources are compared, not the addresses.
    if (value.refersToSameSourceAs (openButton.getToggleStateValue()))
    {
        openStateChanged();
        return;
    }

    // Bi: the centre line follows, undo and redo included.
    display.buildFramePath();
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void Mod_ShaperPanel::resized()
{
    layoutTitleBar();
    updateLiveDisplay();

    if (minimiseButton.getToggleState())
        return;

    // For a body of 400 by 220 at (0, 20), the frame is (7, 27, 325, 103). Open and Dice, 54 wide,
    // stand at x 339 with y 28 and 64; Bi is inset to (345, 104, 42, 24). The display gets (8, 28,
    // 323, 95), the bar (14, 124, 311, 5) and the controls (7, 134, 386, 105).
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int x = bodyArea.getX(), y = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();

    const int m = juce::jlimit (1, 12, toInt (static_cast<float> (h) * 0.035f));
    const int e = juce::jmax (w - 2 * m, 0);
    const int left = x + m;
    const int f = juce::jmin (e, toInt (static_cast<float> (e) * 0.16f));
    const int d = e - f;

    const int top = juce::jmin (y + h - 1, y + m);
    const int free = y + h - 1 - top;
    const int B = juce::jmin (free, toInt (static_cast<float> (free) * 0.49f));
    const int R = free - B;

    // The button column.
    const int t = juce::jlimit (1, 8, toInt (static_cast<float> (f) * 0.13f));
    const int columnX = left + d + juce::jmin (f, t);
    const int buttonWidth = f - juce::jmin (f, t);
    const int v = toInt (static_cast<float> (B) * 0.28f);
    const int g = toInt (static_cast<float> (B) * 0.08f);
    const int y0 = top + toInt (static_cast<float> (B - 3 * v - 2 * g) * 0.5f);
    openButton.setBounds (columnX, y0, buttonWidth, v);
    diceButton.setBounds (columnX, y0 + v + g, buttonWidth, v);
    const int ex = toInt (static_cast<float> (buttonWidth) * 0.12f);
    const int ey = toInt (static_cast<float> (v) * 0.15f);
    biButton.setBounds (columnX + ex, y0 + 2 * (v + g) + ey, juce::jmax (buttonWidth - 2 * ex, 0),
                        juce::jmax (v - ey, 0));

    // The frame, and inside it the display with the bar under its curve area.
    const juce::Rectangle<float> bounds (static_cast<float> (left), static_cast<float> (top), static_cast<float> (d),
                                         static_cast<float> (B));
    // A resize that leaves the frame's bounds alone does not rebuild its path.
    if (bounds != frameBounds)
    {
        frameBounds = bounds;
        juce::Path path;
        path.addRoundedRectangle (bounds, 2.0f);
        frame.setPath (path);
    }

    const auto inner = bounds.toNearestInt();
    const int W = inner.getWidth() < 3 ? 0 : inner.getWidth() - 2;
    const int H = inner.getHeight() < 3 ? 0 : inner.getHeight() - 2;
    const int P = juce::jmin (H, juce::jmax (toInt (static_cast<float> (H) * 0.015f), 5) + 1);
    const int D = H - P;
    // The display insets its curve area by 7% of its height; taking the same share of D here lines
    // the bar up with the curve to within a pixel.
    const int q = toInt (static_cast<float> (D) * 0.07f);
    const int u = juce::jmin (P, 1);
    display.setBounds (inner.getX() + 1, inner.getY() + 1, W, D);
    positionBar.setBounds (inner.getX() + 1 + q, inner.getY() + 1 + D + u, juce::jmax (W - 2 * q, 0),
                           juce::jmax (P - u, 0));

    const int z = juce::jmin (R, toInt (static_cast<float> (B) * 0.04f));
    controls.setBounds (left, top + B + z, e, R - z);
}
