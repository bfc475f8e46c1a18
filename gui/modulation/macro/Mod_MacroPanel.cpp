/*
 * Holds four macro outputs in one rack unit and shows between one and four of them. The slider
 * countSlider stores how many are shown beyond the first, so 0 means one and 3 means four; the
 * width factor, the visibility of the controls and the two edge buttons all follow from it. A
 * change of the count leads to a new rack layout, and resized then places the visible controls.
 * All four stay bound to the unit tree even while hidden, and a reset covers them too.
 */
#include "gui/modulation/macro/Mod_MacroPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"

namespace
{
// Joins the points in order and closes the shape. The list must hold at least one point, because
// the first is read without a check.
juce::Path outline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    path.setUsingNonZeroWinding (true);
    path.startNewSubPath (*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo (*it);
    path.closeSubPath();
    return path;
}
} // namespace

juce::Path Mod_MacroPanel::makePlusIcon()
{
    // Two bars, each 2 units thick, run from 5 to 19 and cross at (12, 12). The minus icon is the
    // horizontal bar alone, with the same coordinates.
    return outline ({ { 19, 13 }, { 13, 13 }, { 13, 19 }, { 11, 19 }, { 11, 13 }, { 5, 13 }, { 5, 11 }, { 11, 11 },
                      { 11, 5 }, { 13, 5 }, { 13, 11 }, { 19, 11 } });
}

juce::Path Mod_MacroPanel::makeMinusIcon()
{
    return outline ({ { 19, 13 }, { 5, 13 }, { 5, 11 }, { 19, 11 } });
}

Mod_MacroPanel::Mod_MacroPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data), slotIndex (unitIndex - 40)
{
    applyKindIdentity(); // no unit presets, prefix of the first output, title "MCR1-4" or "MCR5-8"

    // Each unit owns four consecutive prefixes: unit 40 asks for numbers 40 to 43 and unit 41 for
    // 44 to 47.
    for (int i = 0; i < 4; ++i)
        macroPrefixes[static_cast<size_t> (i)] = prefixTable->modPrefix (4 * (unitIndex - 30) + i);

    // The inherited power button and drag handle are hidden because each macro control brings its
    // own.
    powerButton.setVisible (false);
    dragHandle.setVisible (false);

    for (auto& control : macroControls)
        addAndMakeVisible (control);

    for (int i = 0; i < 2; ++i)
    {
        auto button = std::make_unique<juce::ShapeButton> (juce::String(), juce::Colour (0xff999999), juce::Colour (0xffd0d0d0),
                                                           juce::Colour (0xff4e4e4e));
        addAndMakeVisible (*button);
        button->setTooltip (i == 0 ? "Add a macro unit" : "Delete a macro unit");
        button->setShape (i == 0 ? makePlusIcon() : makeMinusIcon(), true, true, false);
        // The direction is captured by value, so each button keeps its own after the loop has
        // ended.
        button->onClick = [this, add = i == 0] { changeUnitCount (add); };
        (i == 0 ? addButton : deleteButton) = std::move (button);
    }

    updateTitleColour();
}

Mod_MacroPanel::~Mod_MacroPanel()
{
    countSlider.getValueObject().removeListener (this);
}

void Mod_MacroPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_MacroPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (binder == nullptr || ! rackTree.isValid())
        return;

    // Kept for resetToDefaults, which writes to the tree directly and not through the binder.
    undoManager = binder->undoManager;

    // The unit tree joins the rack without an undo step of its own.
    if (auto stored = rackTree.getChildWithName (keyPrefix); stored.isValid())
        unitTree = stored;
    else
        rackTree.appendChild (unitTree, nullptr);

    // Must follow the choice of tree above, or the controls would be bound to a tree that the
    // stored one then replaces. With slotIndex 1 and i = 2, macroIndex is 6 and the source is
    // named "MACRO7".
    for (int i = 0; i < 4; ++i)
    {
        const int macroIndex = 4 * slotIndex + i;
        macroControls[static_cast<size_t> (i)].attachToState (unitTree, binder, macroPrefixes[static_cast<size_t> (i)],
                                                              "MACRO" + juce::String (macroIndex + 1), macroIndex);
    }

    const auto& table = ModFields::macro::table;
    const auto& count = ModFields::field (table, 'y');
    binder->bindSlider (unitTree, keyPrefix + "y0", count.defaultValue, juce::NormalisableRange<double> (count.minimum, count.maximum, count.step),
                        &countSlider);
    countSlider.getValueObject().addListener (this);
    binder->bindToggle (unitTree, keyPrefix + "z0", ModFields::defaultOf (table, 'z') > 0.5f, &minimiseButton);

    excludeSlotKeysOf (ModFields::macro::controlTable);
    finishAttach (rackTree, binder);
}

void Mod_MacroPanel::resetToDefaults()
{
    // Resets the keys of the unit itself; the loop below handles the keys that each of the four
    // controls has under its own prefix.
    resetToTableDefaults (ModFields::macro::unitTable);

    for (size_t i = 0; i < macroControls.size(); ++i)
    {
        if (unitTree.isValid())
        {
            const auto& p = macroPrefixes[i];
            const auto write = [this, &p] (const juce::String& key, const juce::var& v) { unitTree.setProperty (p + key, v, undoManager); };
            for (const auto& f : ModFields::macro::controlTable)
            {
                const auto stem = FieldTrees::stemOf (f.letter);
                // The order of these tests matters: the label is text, and 'i' and 'e' take values
                // of their own, so they must be caught before the last branch writes the table's
                // number.
                if (f.rule == ModFieldRule::text)
                    write (stem + "0", ModFields::macro::defaultLabel);
                else if (f.letter == 'i')
                    write (stem + "0", 0.0); // a reset control toggles; one whose tree lacks the key is momentary
                else if (f.letter == 'e')
                    write (stem + "0", static_cast<double> (ModFields::macro::knobStart));
                else
                    write (stem + "0", static_cast<double> (f.defaultValue));

                // Key 0 is the value itself, so the slots start at 1. A field with four slot keys
                // gets 0.0 in keys 1 to 4.
                for (int slot = 1; slot <= f.treeSlotKeys(); ++slot)
                    write (stem + juce::String (slot), 0.0);
            }
        }

        auto& control = macroControls[i];
        // The button and the knob are also set directly, which resets them even when there is no
        // valid tree.
        control.momentaryButton.setToggleState (false, juce::sendNotificationSync);
        control.knob.slider.setValue (static_cast<double> (ModFields::macro::knobStart), juce::sendNotificationSync);
    }
}

float Mod_MacroPanel::getWidthFactor() const
{
    switch (static_cast<int> (countSlider.getValue()))
    {
        case 1: return 1.2211055f;
        case 2: return 1.723618f;
        case 3: return 2.2261307f;
        // Covers a count of 0, meaning one control, and any value outside 1 to 3.
        default: return 0.7135678f;
    }
}

// Also reached when the count changes without a click on the two buttons, such as through the
// bound state.
void Mod_MacroPanel::valueChanged (juce::Value&)
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void Mod_MacroPanel::changeUnitCount (bool add)
{
    const int n = static_cast<int> (countSlider.getValue());
    // The slider takes the new count at once and defers just the notification, so getWidthFactor
    // already returns the new width during the layout below. At the limits 0 and 3 the count stays
    // as it is.
    if (add && n < 3)
        countSlider.setValue (n + 1, juce::sendNotificationAsync);
    else if (! add && n > 0)
        countSlider.setValue (n - 1, juce::sendNotificationAsync);

    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();

    // Bring the widened or narrowed unit into view once the rack has laid it out.
    scrollCall.start (20, [this]
    {
        // Looked up again because this runs later, when the panel may no longer be in the same
        // rack.
        if (auto* rack = findParentComponentOfClass<KwRackHost>())
            rack->scrollToUnit (unitId);
    });
}

void Mod_MacroPanel::resized()
{
    layoutTitleBar();

    const bool minimised = minimiseButton.getToggleState();
    if (addButton != nullptr && deleteButton != nullptr)
    {
        addButton->setVisible (! minimised);
        deleteButton->setVisible (! minimised);
    }

    if (minimised)
        return;

    const int X = bodyArea.getX(), Y = bodyArea.getY(), W = bodyArea.getWidth(), H = bodyArea.getHeight();

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (H, 0.03f));
    const int left = X + m;
    // Capped at the last row of the body, so h cannot be negative however low the body is.
    const int top = juce::jmin (Y + m, Y + H - 1);
    int w = juce::jmax (W - 2 * m, 0);
    const int h = (Y + H - 1) - top;

    // Taken from the height and not the width, so the button column keeps its size when more
    // controls widen the panel.
    const int bw = juce::jmin (LayoutShare::inFloat (h, 0.09f), w);
    w -= bw;
    const int bx = left + w;
    const int g = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (bw, 0.2f)), w);
    w -= g;

    const int n = static_cast<int> (countSlider.getValue());
    const int hu = h - LayoutShare::inFloat (h, 0.5f);
    const int hl = LayoutShare::inFloat (h, 0.5f);

    if (addButton != nullptr && deleteButton != nullptr)
    {
        addButton->setVisible (n < 3);
        deleteButton->setVisible (n > 0);
        const int su = LayoutShare::inFloat (hu, 0.35f), sl = LayoutShare::inFloat (hl, 0.35f);
        addButton->setBounds (bx, top + su, juce::jmax (bw, 0), juce::jmax (hu - 2 * su, 0));
        deleteButton->setBounds (bx, top + hu + sl, juce::jmax (bw, 0), juce::jmax (hl - 2 * sl, 0));
    }

    for (int i = 0; i < 4; ++i)
        macroControls[static_cast<size_t> (i)].setVisible (i <= n);

    if (n == 0)
    {
        // A single control fills the whole area, without the side space that several controls get.
        macroControls[0].setBounds (left, top, w, h);
        return;
    }

    // Keeps n - 1 within the three entries of the tables below.
    if (n < 1 || n > 3)
        return;

    const float gapFactors[] { 0.04f, 0.03f, 0.025f };
    // Shares for two, three and four controls. With the gaps they stay just under the full width:
    // 2 * 0.475 + 0.04 = 0.99, and 4 * 0.23 + 3 * 0.025 = 0.995.
    const float widthFactors[] { 0.475f, 0.31f, 0.23f };
    const int gp = LayoutShare::inFloat (w, gapFactors[n - 1]);
    const int cwid = LayoutShare::inFloat (w, widthFactors[n - 1]);
    const int spare = w - (n + 1) * cwid - n * gp;
    // Half of the unused width goes before the first control, which centres the row. For w = 400,
    // n = 3, cwid = 92 and gp = 10, spare is 400 - 368 - 30 = 2.
    int x = left + LayoutShare::inFloat (spare, 0.5f);

    for (int i = 0; i <= n; ++i)
    {
        macroControls[static_cast<size_t> (i)].setBounds (x, top, cwid, h);
        x += cwid + gp;
    }
}
