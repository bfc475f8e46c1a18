/*
 * Runs a unit panel that is a single column of captioned knobs taken from a table. The constructor
 * creates one label and one knob per table entry, so the same index leads to all three. Attaching
 * binds each knob under its setting's stem, and a reset writes the table's defaults back to the
 * state. Derived panels supply the cell heights through layoutCells(), which resized() calls.
 */
#include "gui/effects/parts/FX_KnobColumnPanel.h"

#include "gui/effects/parts/FxPanelSetup.h"

FX_KnobColumnPanel::FX_KnobColumnPanel (int effectType, FxDataHandler* data, const Identity& identity,
                                        std::vector<Knob> knobEntries)
    : FX_UnitPanelBase (effectType, data), knobTable (std::move (knobEntries))
{
    applyEffectIdentity (identity.title, identity.presetExtension, identity.titleFontSize, unitWidthFactor);

    for (const auto& entry : knobTable)
        FxPanelSetup::setupUnitLabel (*this, *captions.add (new juce::Label()), entry.caption, palette->colours[5],
                                      palette->colours[3], identity.captionFontSize);

    for (const auto& entry : knobTable)
    {
        auto* knob = knobs.add (new KwModulatableKnob());
        FxPanelSetup::setupUnitKnobLarge (*this, *knob, entry.caption, identity.knobFontSize);
        knob->slider.setTooltip (entry.tooltip);
    }

    updateTitleColour();
}

FX_KnobColumnPanel::~FX_KnobColumnPanel()
{
    // The child controls are deleted here, while the panel and the looks in its base still exist.
    knobs.clear();
    captions.clear();
}

void FX_KnobColumnPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Without a binder or a valid rack tree nothing is bound. The knobs must be bound between the
    // two calls: the first settles which unit tree is used, the second finishes on the bound
    // state.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    finishAttach (rackTree, binder);
}

void FX_KnobColumnPanel::bindKnobs (StateBinder* binder)
{
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobTable.size(); ++i)
    {
        const auto& entry = knobTable[i];
        auto& knob = *knobs[(int) i];
        const auto stem = FxFields::stemOf (*entry.setting);
        bindKnob (knob, binder, stem, entry.setting->defaultValue, unit, entry.valueText);

        if (entry.bipolar)
            knob.slider.getProperties().set ("biflag", 1.0);

        excludeSlotKeys (stem);
    }
}

void FX_KnobColumnPanel::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    for (const auto& entry : knobTable)
        writeKnobDefault (FxFields::stemOf (*entry.setting), static_cast<double> (entry.setting->defaultValue));
}

void FX_KnobColumnPanel::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_KnobColumnPanel::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // A content area smaller than the margins leaves empty cells, never negative sizes.
    const int margin = juce::jlimit (1, 12, static_cast<int> (static_cast<float> (bodyArea.getHeight()) * 0.03f));
    const int x = bodyArea.getX() + margin, y = bodyArea.getY() + margin;
    const int w = juce::jmax (bodyArea.getWidth() - 2 * margin, 0);
    const int h = juce::jmax (bodyArea.getHeight() - 2 * margin, 0);
    // layoutCells() is pure virtual here, so this base's constructor must not cause a layout.
    const auto cells = layoutCells (y, h);

    // Both sizes are checked, so surplus cells are ignored and a knob without a cell keeps its
    // bounds.
    for (size_t i = 0; i < cells.size() && i < knobTable.size(); ++i)
    {
        const auto [top, c] = cells[i];
        // A cell of 63 gives a caption strip of 17, of which 1 is padding: the caption is 16 high
        // and the knob takes the remaining 46.
        const int lh = juce::jmin (static_cast<int> (static_cast<float> (c) * 0.27f), c);
        const int pad = juce::jmin (juce::jlimit (1, 8, static_cast<int> (static_cast<float> (lh) * 0.1f)), lh);
        captions[(int) i]->setBounds (x, top, w, lh - pad);
        knobs[(int) i]->setBounds (x, top + lh, w, c - lh);
    }
}

std::vector<FX_KnobColumnPanel::Cell> FX_KnobColumnPanel::threeCentredCells (int top, int height)
{
    // With a height of 198, c is 63 and the gap 3, which leaves 3 pixels over. Integer halving
    // puts 1 above and 2 below, so the cells start at top + 1, top + 67 and top + 133.
    const int c = static_cast<int> (static_cast<float> (height) * 0.32f);
    const int gap = static_cast<int> (static_cast<float> (height) * 0.02f);
    const int first = top + (height - 3 * c - 2 * gap) / 2;
    return { { first, c }, { first + c + gap, c }, { first + 2 * (c + gap), c } };
}
