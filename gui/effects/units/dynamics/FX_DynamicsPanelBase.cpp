/*
 * Builds, binds and lays out the controls shared by the dynamics units from the tables their
 * constructors pass in. Control arrays run parallel to knobTable and boxTable, so one index finds
 * the entry, its label and its control. Attaching binds the sliders to the unit's state tree, then
 * listens to that tree; a change of Thresh or Ratio is passed on to the display, which rebuilds
 * its curve. Subclasses add their own controls through the extras hooks and choose the column
 * widths in layoutColumns.
 */
#include "gui/effects/units/dynamics/FX_DynamicsPanelBase.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"

namespace
{
/** A caption's height in a share of `share` pixels: a small gap below, 1 .. 8 pixels. */
int captionHeight (int shareHeight) noexcept
{
    // The inner minimum keeps the gap from exceeding the share, so a share of 0 gives 0 and not
    // -1; a share of 100 loses the full 8 pixels and gives 92.
    return shareHeight - juce::jmin (shareHeight, juce::jlimit (1, 8, LayoutShare::inDouble (shareHeight, 0.1)));
}

juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    // Keeps the origin and clamps just the size, so a very small panel yields empty rectangles,
    // not inverted ones.
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

FX_DynamicsPanelBase::FX_DynamicsPanelBase (int effectType, FxDataHandler* data, const Identity& identity,
                                            std::vector<Knob> knobEntries, std::array<TimeBox, 2> boxEntries,
                                            MakeDisplay displayMaker)
    : FX_UnitPanelBase (effectType, data), knobTable (std::move (knobEntries)), boxTable (boxEntries)
{
    applyEffectIdentity (identity.title, identity.presetExtension, 0.85f, identity.widthFactor);

    const auto dark = palette->colours[7];
    for (auto& background : backgrounds)
    {
        background.setFill (dark);
        // The boxes are decoration, so mouse clicks pass through them.
        background.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (background);
    }

    // Created after the backgrounds so that it is drawn above them. The subclass part of this
    // panel does not exist yet, so the display's constructor must not rely on it.
    display = displayMaker (this, data);
    addAndMakeVisible (*display);

    const juce::Colour text (0xffd0d0d0);
    for (const auto& entry : knobTable)
        FxPanelSetup::setupUnitLabel (*this, *knobLabels.add (new juce::Label()), entry.caption,
                                      juce::Colour (0xff4e4e4e), text, 0.86f);

    for (size_t i = 0; i < boxLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, boxLabels[i], boxTable[i].caption, dark, text, 0.8f);

    for (const auto& entry : knobTable)
    {
        // The array owns the knob, and adding in table order keeps knobs[i] matched to
        // knobTable[i].
        auto* knob = knobs.add (new KwModulatableKnob());
        FxPanelSetup::setupUnitKnob (*this, *knob, entry.caption, 0.62f, FxPanelSetup::smallKnobFont);
        knob->slider.setTooltip (entry.tooltip);
    }

    for (size_t i = 0; i < timeBoxes.size(); ++i)
    {
        FxPanelSetup::setupCutoffBox (*this, timeBoxes[i], boxTable[i].caption, boxTable[i].tooltip);
        timeBoxes[i].getProperties().set ("fontsize", static_cast<double> (0.67f));
    }

    updateTitleColour();
}

FX_DynamicsPanelBase::~FX_DynamicsPanelBase()
{
    // The listener and the pending call go first, since both lead to sendParamsToDisplay, which
    // reads the knobs deleted below.
    unitTree.removeListener (this);
    firstParams.cancel();
    knobs.clear();
    knobLabels.clear();
}

void FX_DynamicsPanelBase::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // A second attach may adopt another unit tree: the old one must not keep calling this panel.
    unitTree.removeListener (this);

    // On a refusal nothing is bound and the listener stays off, so tree changes no longer reach
    // the display.
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobTable.size(); ++i)
    {
        const auto& entry = knobTable[i];
        auto& knob = *knobs[static_cast<int> (i)];
        bindKnob (knob, binder, FxFields::stemOf (*entry.setting), entry.setting->defaultValue, unit, entry.valueText);

        if (entry.bipolar)
            knob.slider.getProperties().set ("biflag", 1.0);
    }

    for (size_t i = 0; i < timeBoxes.size(); ++i)
    {
        const auto& setting = *boxTable[i].setting;
        binder->bindSlider (unitTree, keyPrefix + FxFields::stemOf (setting) + "0", setting.defaultValue, unit, &timeBoxes[i]);
        // Setting the function does not refresh text that is already shown, hence the explicit
        // updateText.
        timeBoxes[i].textFromValueFunction = boxTable[i].valueText;
        timeBoxes[i].updateText();
    }

    bindExtras (binder);

    for (const auto& entry : knobTable)
        excludeSlotKeys (FxFields::stemOf (*entry.setting));

    attachCtrlSeqTarget (binder);
    // Runs before the listener is added, so whatever it changes in unitTree does not trigger a
    // curve rebuild; the delayed call below sends the settled values.
    copyMatchingProperties (unitTree, rackTree);

    // Thresh and Ratio reach the display however they change: a drag, a load, an undo.
    unitTree.addListener (this);

    // Dropped with the panel when it goes first.
    firstParams.start (firstParamsDelayMs, [this]
    {
        sendParamsToDisplay();
        deferredUpdatePowerState();
    });
}

void FX_DynamicsPanelBase::sendParamsToDisplay()
{
    // Takes both values from the sliders and not from the tree, so a change of either key sends
    // the complete pair.
    display->setParams (static_cast<float> (knobs[thresholdKnob]->slider.getValue()),
                        static_cast<float> (knobs[ratioKnob]->slider.getValue()));
}

void FX_DynamicsPanelBase::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // Tree equality means the same underlying node, so an equal key in a child tree is ignored.
    // Attack, Release and the extras do not shape the curve and are passed over.
    if (tree == unitTree
        && (key.toString() == keyPrefix + FxFields::stemOf (*knobTable[thresholdKnob].setting) + "0"
            || key.toString() == keyPrefix + FxFields::stemOf (*knobTable[ratioKnob].setting) + "0"))
        sendParamsToDisplay();
}

void FX_DynamicsPanelBase::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    resetExtras();

    // Knobs are written by their bare stem, whereas the boxes below need the full value key with
    // its "0".
    for (const auto& entry : knobTable)
        writeKnobDefault (FxFields::stemOf (*entry.setting), static_cast<double> (entry.setting->defaultValue));

    for (const auto& entry : boxTable)
        writeDefault (FxFields::stemOf (*entry.setting) + "0", static_cast<double> (entry.setting->defaultValue));
}

void FX_DynamicsPanelBase::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // The graph vanishes while the unit is off; hidden, it stops polling.
    display->setVisible (on);
}

void FX_DynamicsPanelBase::placeKnob (int index, int x, int top, int width, int rowHeight)
{
    // The caption takes about 29 percent of the row and the knob all the rest, so the two add up
    // to rowHeight whatever the rounding.
    const int labelShare = juce::jmin (rowHeight, LayoutShare::inDouble (rowHeight, 0.29));
    knobLabels[index]->setBounds (nonNegative (x, top, width, captionHeight (labelShare)));
    knobs[index]->setBounds (nonNegative (x, top + labelShare, width, rowHeight - labelShare));
}

void FX_DynamicsPanelBase::resized()
{
    layoutTitleBar();

    // A minimised unit shows its title bar alone; the body controls keep their earlier bounds.
    if (minimiseButton.getToggleState())
        return;

    const int H = bodyArea.getHeight();
    // Both margins derive from the height: a body 200 high is inset by 2 at the sides and by 6 at
    // top and bottom.
    const auto inner = bodyArea.reduced (juce::jlimit (1, 12, LayoutShare::inDouble (H, 0.01)),
                                         juce::jlimit (1, 12, LayoutShare::inDouble (H, 0.03)));
    const int IX = inner.getX(), IY = inner.getY(), IH = inner.getHeight();
    const auto columns = layoutColumns (inner);
    const int Dw = juce::jmax (columns.displayWidth, 0);

    // The display column: the display in its box on top, the time boxes' box at the bottom.
    const int B = juce::jmin (IH, LayoutShare::inDouble (IH, 0.31));
    // The remainder, not a second percentage, so the two boxes' shares fill IH exactly.
    const int T = IH - B;
    const int v = LayoutShare::inDouble (T, 0.031);
    const auto displayBox = nonNegative (columns.displayX, IY + v, Dw, T - 2 * v);
    const auto timeFrame = nonNegative (columns.displayX, IY + T, Dw, B - juce::jmin (B, LayoutShare::inDouble (B, 0.07)));

    for (size_t i = 0; i < backgrounds.size(); ++i)
    {
        juce::Path box;
        box.addRoundedRectangle ((i == 0 ? displayBox : timeFrame).toFloat(), 2.0f);
        backgrounds[i].setPath (box);
    }

    display->setBounds (displayBox.reduced (juce::jlimit (1, 6, LayoutShare::inDouble (displayBox.getHeight(), 0.01))));

    // The knob column: Thresh in the first row, Ratio in the second.
    Rows rows;
    rows.inner = inner;
    rows.margin = juce::jmax (LayoutShare::inDouble (columns.knobWidth, 0.11), 2);
    rows.columnWidth = juce::jmax (columns.knobWidth - 2 * rows.margin, 0);
    rows.workHeight = juce::jmax (IH - 4, 0);
    rows.rowHeight = juce::jmax (LayoutShare::inDouble (rows.workHeight, 0.39), 0);
    // Centres three shares of 33 percent and adds 2 pixels: a workHeight of 300 leaves 3 over,
    // half of which rounds down to 1, so the row starts 3 below IY.
    rows.firstTop = IY + (rows.workHeight - 3 * LayoutShare::inDouble (rows.workHeight, 0.33)) / 2 + 2;
    rows.secondTop = rows.firstTop + rows.rowHeight + LayoutShare::inDouble (rows.rowHeight, 0.1);

    placeKnob (thresholdKnob, IX + rows.margin, rows.firstTop, rows.columnWidth, rows.rowHeight);
    placeKnob (ratioKnob, IX + rows.margin, rows.secondTop, rows.columnWidth, rows.rowHeight);

    // Attack at the left of the time box, Release flush with its right edge.
    const int F = timeFrame.getHeight();
    const int i = LayoutShare::inDouble (F, 0.105);
    const auto framed = nonNegative (timeFrame.getX() + rows.margin, timeFrame.getY() + i,
                                     timeFrame.getWidth() - 2 * rows.margin, F - 2 * i);
    const auto area = framed.reduced (juce::jmax (LayoutShare::inDouble (framed.getHeight(), 0.035), 1));
    const int w = area.getWidth(), h = area.getHeight();
    const int a = juce::jmin (w, LayoutShare::inDouble (w, 0.465));
    // With w at 200 each column is 93 wide and 14 pixels stay free between them; the minimum
    // prevents an overlap.
    const int releaseWidth = juce::jmin (w - a, a);
    const int labelShare = juce::jmin (h, LayoutShare::inDouble (h, 0.47));
    const juce::Rectangle<int> boxColumns[] { area.withWidth (a),
                                              nonNegative (area.getRight() - releaseWidth, area.getY(), releaseWidth, h) };

    for (size_t k = 0; k < timeBoxes.size(); ++k)
    {
        const auto& column = boxColumns[k];
        boxLabels[k].setBounds (column.withHeight (captionHeight (labelShare)));
        timeBoxes[k].setBounds (column.withTrimmedTop (labelShare));
    }

    // Comes last because the hook needs the finished rows, and its controls line up with the
    // shared ones.
    layoutExtras (rows);
}
