/*
 * Builds the step sequencer unit's rack panel and keeps it in line with the unit's state tree.
 * attachToState binds the controls to keys made of keyPrefix and a short suffix; later toggle
 * changes arrive in valueChanged. Gate and Output reach the step bars through one-shot timers, and
 * a preset load is also handled after a delay. While Open is on, the bars, range slider and Dice
 * are hidden, and openStateChanged rereads connections and shapes when they return. Show changes
 * the width factor, so it asks the rack for a new layout.
 */
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"

#include "base/KwDataModelBase.h"
#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"
#include "gui/modulation/parts/KwModRackHost.h"

namespace
{
// Colours are ARGB, so an on colour of 0x00101010 is fully transparent. The text colours come in
// the order off, on, the reverse of the two background colours.
void setButtonColours (juce::TextButton& button, juce::uint32 on, juce::uint32 off, juce::uint32 textOff, juce::uint32 textOn)
{
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (on));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (off));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
}
} // namespace

// The engine record index is clamped in the initialiser because steps is built before the body can
// check unitIndex.
Mod_StepSeqPanel::Mod_StepSeqPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data),
      steps (data, juce::jlimit (0, 3, unitIndex - firstUnit)),
      rateControl (palette->stepSeqColour)
{
    jassert (hasValidIndex());
    if (hasValidIndex())
        applyKindIdentity();

    const auto stepColour = palette->stepSeqColour;

    backdrop.setFill (palette->colours[7]);
    backdrop.setInterceptsMouseClicks (false, false);

    // Each change restarts a 10 ms timer, so a quick run of changes ends in one update of the step
    // bars with the latest value.
    gateOutput.onKnobChange = [this] (int knob)
    { startTimer (knob == Mod_StepSeqNumboxPanel::gateKnob ? gateTimerId : outputTimerId, 10); };
    for (auto* child : std::initializer_list<juce::Component*> { &backdrop, &steps, &rateControl, &gateOutput, &extraColumn })
        addAndMakeVisible (child);

    setupPowerButton (showButton, "Show", juce::Colour (0xffd0d0d0), juce::Colour (0xff4e4e4e), juce::Colour (0xff000000),
                      juce::Colour (0xffa0a0a0));
    showButton.setLookAndFeel (&circleArrowLook.get());
    showButton.setTooltip ("Shows extra parameters");

    addAndMakeVisible (rangeSlider);
    rangeSlider.setUpAsStepRange (rangeLook.get(), stepColour);

    const auto setUpToggle = [this] (juce::TextButton& button, const char* text, const char* tooltip)
    {
        addAndMakeVisible (button);
        button.setButtonText (text);
        button.setTooltip (tooltip);
        button.setLookAndFeel (&lfoButtonLook.get());
        button.setClickingTogglesState (true);
    };

    setUpToggle (openButton, "Open", "Opens the step seq editor window");
    openButton.getProperties().set ("outlinecolor", "0");
    setButtonColours (openButton, 0x00101010, 0xff4e4e4e, 0xff101010, 0xffdddddd);

    setUpToggle (biButton, "Bi", "Bipolar switch");
    biButton.getProperties().set ("outlinecolor", DerivedColours::scaled (juce::Colour (0xffd0d0d0), 0.625f).toString());
    setButtonColours (biButton, 0xffd0d0d0, 0xff4e4e4e, 0xffa0a0a0, 0xff4e4e4e);

    addAndMakeVisible (diceButton);
    diceButton.setUpAsDice (diceLook.get(), juce::Colour (0xff4e4e4e), DerivedColours::towardWhite (stepColour, 0.8333333f),
                            DerivedColours::towardWhite (stepColour, 0.4761905f));

    // Only Show is listened to from here on; attachToState adds the listeners for Bi and Open once
    // they are bound.
    showButton.getToggleStateValue().addListener (this);
    diceButton.onClick = [this] { diceClicked (diceButton.rightClicked); };
    updateTitleColour();

    // Power and Open are applied after a delay, because at this point the toggles have not been
    // bound to any state.
    firstUpdate.start (firstUpdateDelayMs, [this]
                       {
                           updatePowerState();
                           openStateChanged();
                       });
}

Mod_StepSeqPanel::~Mod_StepSeqPanel()
{
    // The timers and listeners go first, so nothing calls back into the panel while its children
    // are being destroyed.
    stopTimer (gateTimerId);
    stopTimer (outputTimerId);
    stopTimer (presetTimerId);
    showButton.getToggleStateValue().removeListener (this);
    biButton.getToggleStateValue().removeListener (this);
    openButton.getToggleStateValue().removeListener (this);

    for (auto* c : std::initializer_list<juce::Component*> { &showButton, &rangeSlider, &openButton, &biButton, &diceButton })
        c->setLookAndFeel (nullptr);
}

void Mod_StepSeqPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    jassert (hasValidIndex());
    // The name counts from one, so the third unit is "STPSQ3". Nothing below runs if beginAttach
    // refuses, since the bindings need unitTree and keyPrefix.
    if (! hasValidIndex() || ! beginAttach (rackTree, binder, "STPSQ" + juce::String (unitId - firstUnit + 1), &showButton))
        return;

    const auto& table = ModFields::stepseq::table;
    binder->bindToggle (unitTree, keyPrefix + "c0", ModFields::defaultOf (table, 'c') > 0.5f, &biButton);
    biButton.getToggleStateValue().addListener (this);

    rangeSlider.attachStepRange (unitTree, keyPrefix);

    gateOutput.attachToState (unitTree, binder, keyPrefix);
    extraColumn.attachToState (unitTree, binder, keyPrefix);
    rateControl.attachToState (unitTree, binder, keyPrefix, ModFields::defaultOf (table, 'h') > 0.5f,
                               static_cast<int> (ModFields::defaultOf (table, 'j')), 4.005f, ModFields::defaultOf (table, 'k'));
    excludeSlotKeysOf (table);

    steps.attachToState (unitTree, binder, keyPrefix);

    binder->bindToggle (unitTree, keyPrefix + "w0", ModFields::defaultOf (table, 'w') > 0.5f, &openButton);
    openButton.getToggleStateValue().addListener (this);
    commonKeys.addIfNotAlreadyThere ("w0");

    // Hands the bound values to the step bars: Bi directly, Gate and Output through the same
    // timers that later knob changes use.
    steps.setBipolar (biButton.getToggleState());
    startTimer (gateTimerId, 50);
    startTimer (outputTimerId, 50);
    finishAttach (rackTree, binder);
}

void Mod_StepSeqPanel::resetToDefaults()
{
    if (! hasValidIndex() || ! resetToTableDefaults (ModFields::stepseq::table))
        return;

    // With Open on, the bars are hidden and need no refresh now; openStateChanged does it when
    // they are shown again.
    if (! openButton.getToggleState())
        refreshSteps();
}

// A missing key reads as 0.
int Mod_StepSeqPanel::readInteger (const juce::String& suffix) const
{
    // Converted as the engine does, so a huge or non-finite stored value cannot overflow.
    return KwDataModelBase::truncatedInt (static_cast<float> (unitTree.getProperty (keyPrefix + suffix, 0.0)));
}

void Mod_StepSeqPanel::refreshSteps()
{
    if (! unitTree.isValid())
        return;

    std::array<bool, Mslider::numConnectFlags> joined {};
    // Only a stored value that truncates to exactly 1 joins steps; a missing key leaves them
    // apart.
    for (int k = 0; k < Mslider::numConnectFlags; ++k)
        joined[static_cast<size_t> (k)] = readInteger (Mslider::stepKeySuffix ('q', k)) == 1;

    std::array<int, Mslider::numSteps> shapes {};
    for (int j = 0; j < Mslider::numSteps; ++j)
        shapes[static_cast<size_t> (j)] =
            juce::jlimit (0, KwCLAF_MSlider::numShapes - 1, readInteger (Mslider::stepKeySuffix ('s', j)));

    steps.setConnections (joined);
    steps.setStepShapes (shapes);
}

void Mod_StepSeqPanel::refreshFromState()
{
    refreshSteps();
}

void Mod_StepSeqPanel::openStateChanged()
{
    // Starting a transaction keeps edits made before the switch and those made after it in
    // separate undo steps.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    const bool shown = ! openButton.getToggleState();
    for (auto* c : std::initializer_list<juce::Component*> { &steps, &rangeSlider, &diceButton })
        c->setVisible (shown);

    // The keys may have changed while the bars were hidden, so they are reread on return.
    if (shown)
        refreshSteps();
}

void Mod_StepSeqPanel::diceClicked (bool rightClick)
{
    auto* rack = findParentComponentOfClass<KwModRackHost>();
    if (rack == nullptr)
        return;

    // The first argument is 1 for a right click and 0 for a left one. The bars are refreshed
    // afterwards because the rack host does the writing, not this panel.
    rack->writeUnitSteps (rightClick ? 1 : 0, unitId);
    refreshSteps();
}

void Mod_StepSeqPanel::unitPresetLoaded()
{
    // Waits 200 ms before rereading the steps; another load within that time restarts the wait, so
    // only one reread follows.
    startTimer (presetTimerId, 200);
}

float Mod_StepSeqPanel::getWidthFactor() const
{
    return showButton.getToggleState() ? showWidthFactor : widthFactor;
}

void Mod_StepSeqPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();

    // Dice stays enabled: it writes steps whatever the power.
    for (auto* c : std::initializer_list<juce::Component*> { &steps, &rangeSlider, &gateOutput, &openButton, &showButton,
                                                             &biButton, &rateControl, &extraColumn, &dragHandle,
                                                             &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_StepSeqPanel::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (biButton.getToggleStateValue()))
    {
        steps.setBipolar (biButton.getToggleState());
    }
    else if (value.refersToSameSourceAs (showButton.getToggleStateValue()))
    {
        // The new toggle state changes getWidthFactor, which matters only to the rack's layout;
        // outside a rack there is nothing to do.
        if (auto* rack = findParentComponentOfClass<KwRackHost>())
            rack->layOutRack();
    }
    else if (value.refersToSameSourceAs (openButton.getToggleStateValue()))
    {
        openStateChanged();
    }
}

void Mod_StepSeqPanel::timerCallback (int timerId)
{
    // MultiTimer repeats until stopped, so stopping first makes each of these timers fire once per
    // start.
    stopTimer (timerId);

    if (timerId == gateTimerId)
        steps.setGate (static_cast<float> (gateOutput.getKnob (Mod_StepSeqNumboxPanel::gateKnob).slider.getValue()));
    else if (timerId == outputTimerId)
        steps.setOutput (static_cast<float> (gateOutput.getKnob (Mod_StepSeqNumboxPanel::outputKnob).slider.getValue()));
    else if (timerId == presetTimerId && ! openButton.getToggleState())
        openStateChanged();
}

void Mod_StepSeqPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_StepSeqPanel::resized()
{
    // The title bar is laid out first, and the body is left as it was while the panel is
    // minimised.
    layoutTitleBar();
    if (minimiseButton.getToggleState())
        return;

    const int X = bodyArea.getX(), Y = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();
    const int c = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.022f));
    const int left = X + c;
    const int w = juce::jmax (W - 2 * c, 0);
    const int fullHeight = juce::jmax (H - 2 * c, 0);
    const int topGap = juce::jmin (fullHeight, juce::jlimit (1, 8, LayoutShare::inFloat (fullHeight, 0.01f)));
    const int top = Y + c + topGap;
    const int h = fullHeight - topGap;

    juce::Path backdropPath;
    int M = w; // the width left of the extra column

    if (showButton.getToggleState())
    {
        // Set once and never cleared here, so the backdrop keeps its darker fill even after Show
        // is switched off again.
        showLayoutSeen = true;
        const int e = LayoutShare::inFloat (w, 0.283f);
        const int G = juce::jmin (e, juce::jlimit (1, 8, LayoutShare::inFloat (e, 0.05f)));
        M = w - e;
        const float inset = juce::jlimit (1.0f, 8.0f, static_cast<float> (h) * 0.01f);
        backdropPath.addRectangle (static_cast<float> (left + M + G) + 0.5f,
                                   static_cast<float> (getHeight() / 2 - h / 2) + inset, 0.5f,
                                   juce::jmax (0.0f, static_cast<float> (h) - 2.0f * inset));
        // The gap is taken twice, once before the divider line and once after it: e 85 with G 4
        // leaves a column 77 px wide, starting 8 px into e.
        const int G2 = juce::jmin (e - G, G);
        extraColumn.setBounds (left + M + G + G2, top, juce::jmax (0, e - G - G2), h);
    }
    extraColumn.setVisible (showButton.getToggleState());

    // The step area: sixteen whole-pixel steps inside a one-pixel frame.
    const int blockHeight = LayoutShare::inFloat (h, 0.55f);
    const int stepX = left + juce::jmax (1, LayoutShare::inFloat (M, 0.014f));
    const int A = left + M - stepX;
    const int B = LayoutShare::inFloat (A, 0.125f);
    int C = A - B;
    // Looks downwards for a width that is a multiple of 16 plus 4: 203 becomes 196, which is 16
    // times 12 plus 4. A match lies within 16 tries if there is one; the smallest accepted width
    // is 20, and anything narrower stays unchanged.
    for (int tries = 0, candidate = C; tries < 256 && candidate >= 10; ++tries, --candidate)
    {
        if ((candidate - 4) % 16 == 0)
        {
            C = candidate;
            break;
        }
    }

    const int rangeHeight = LayoutShare::inFloat (blockHeight, 0.165f);
    const int rangeGap = juce::jlimit (1, 8, LayoutShare::inFloat (rangeHeight, 0.21f));
    const int barsTop = top + rangeHeight + rangeGap;
    // The range slider and its gap come out of the block's height: a block of 100 with rangeHeight
    // 16 and rangeGap 3 leaves 81 for the bars.
    const int barsHeight = juce::jmax (0, blockHeight - rangeHeight - rangeGap);
    rangeSlider.setBounds (stepX, top, juce::jmax (0, C), rangeHeight);
    steps.setBounds (stepX + 1, barsTop + 1, juce::jmax (0, C - 2), juce::jmax (0, barsHeight - 2));
    // The range strip and the bar frame join the divider in one path, so a single fill colours all
    // three.
    backdropPath.addRectangle (static_cast<float> (stepX - 1), static_cast<float> (top), static_cast<float> (C + 1),
                               static_cast<float> (rangeHeight));
    backdropPath.addRoundedRectangle (static_cast<float> (stepX - 1), static_cast<float> (barsTop), static_cast<float> (C + 1),
                                      static_cast<float> (barsHeight), 1.0f);
    backdrop.setPath (backdropPath);
    backdrop.setFill (showLayoutSeen ? juce::Colour (0xff121212) : palette->colours[7]);

    // Open, Dice, Bi and Show beside the steps, centred in the block.
    const int columnX = stepX + C + juce::jmax (1, LayoutShare::inFloat (B - 1, 0.1f));
    const int columnWidth = juce::jmax (0, left + M - columnX);
    const int rowHeight = LayoutShare::inFloat (blockHeight, 0.22f);
    const int rowGap = LayoutShare::inFloat (blockHeight, 0.04f);
    // Four rows and three gaps are centred: a block of 100 with rows of 21 and gaps of 3 leaves 7,
    // so the first row starts 3 px down.
    const int rowsTop = top + (blockHeight - 4 * rowHeight - 3 * rowGap) / 2;
    openButton.setBounds (columnX, rowsTop, columnWidth, rowHeight);
    diceButton.setBounds (columnX, rowsTop + rowHeight + rowGap, columnWidth, rowHeight);
    const int biInset = LayoutShare::inFloat (columnWidth, 0.16f);
    // Bi is inset at both sides and 1 px at top and bottom, so it looks smaller than its
    // neighbours in the same grid.
    biButton.setBounds (columnX + biInset, rowsTop + 2 * (rowHeight + rowGap) + 1, juce::jmax (0, columnWidth - 2 * biInset),
                        juce::jmax (0, rowHeight - 2));
    showButton.setBounds (columnX, rowsTop + 3 * (rowHeight + rowGap), columnWidth, rowHeight);

    // The bottom row: rate section, then Gate and Output.
    const int rowH = LayoutShare::inFloat (h - blockHeight, 0.94f);
    // The row is anchored to the bottom, so spare height falls between it and the step block: h
    // 200, block 110 and rowH 84 leave 6 px.
    const int rowY = top + h - rowH;
    const int margin = LayoutShare::inFloat (M, 0.018f);
    const int rowX = left + margin;
    const int rowWidth = juce::jmax (0, M - 2 * margin);
    const int rateShare = LayoutShare::inFloat (rowWidth, 0.4f);
    const int rateWidth = juce::jmax (0, rateShare - juce::jlimit (1, 6, LayoutShare::inFloat (rateShare, 0.1f)));
    rateControl.setBounds (rowX, rowY, rateWidth, rowH);
    const int gateX = rowX + rateWidth + LayoutShare::inFloat (rateWidth, 0.1f);
    // Gate and Output take whatever width the rate section and the gap leave, down to 0.
    gateOutput.setBounds (gateX, rowY, juce::jmax (0, rowX + rowWidth - gateX), rowH);
}
