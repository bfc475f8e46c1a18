/*
 * Supplies what panels with a table of captioned knobs have in common, leaving the body layout and
 * the attach sequence to derived panels. The constructor makes a label and a knob for each row, in
 * table order, and the binding and default helpers walk the same table. Derived panels call those
 * helpers when they attach or reset.
 */
#include "gui/effects/parts/FX_KnobRowsPanelBase.h"

#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"

FX_KnobRowsPanelBase::FX_KnobRowsPanelBase (int effectType, FxDataHandler* data, const Identity& identity,
                                            std::vector<KnobRow> table)
    : FX_UnitPanelBase (effectType, data), knobTable (std::move (table))
{
    applyEffectIdentity (identity.title, identity.presetExtension, identity.titleFontSize, identity.widthFactor);
    const auto& c = palette->colours;

    if (identity.drawsBand)
    {
        // Added first so that it lies behind the other body controls. Without drawsBand the shape
        // never becomes a child, so a path set later is not shown.
        bandShape.setFill (c[7]);
        bandShape.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (bandShape);
    }

    for (const auto& row : knobTable)
        FxPanelSetup::setupUnitLabel (*this, *knobLabels.add (new juce::Label()), row.caption, c[5], c[15],
                                      identity.captionFontSize);

    for (const auto& row : knobTable)
    {
        auto* knob = knobs.add (new KwModulatableKnob());
        FxPanelSetup::setupUnitKnob (*this, *knob, row.caption, 0.65f, FxPanelSetup::unitKnobFont);
        knob->slider.setTooltip (row.tooltip);
    }

    updateTitleColour();
}

// The looks are held by the unit base, so they outlast these controls.
FX_KnobRowsPanelBase::~FX_KnobRowsPanelBase() = default;

void FX_KnobRowsPanelBase::bindKnobs (StateBinder* binder)
{
    for (size_t i = 0; i < knobTable.size(); ++i)
    {
        const auto& row = knobTable[i];
        auto& knob = *knobs[static_cast<int> (i)];

        if (row.bipolar)
            knob.slider.getProperties().set ("biflag", 1.0);

        // An interval of 0 makes the range continuous. A null valueText leaves the slider's own
        // text function in place.
        bindKnob (knob, binder, row.stem, row.defaultValue, { row.rangeStart, row.rangeEnd, row.interval },
                  row.valueText);
    }
}

void FX_KnobRowsPanelBase::excludeKnobSlotKeys()
{
    for (const auto& row : knobTable)
        excludeSlotKeys (row.stem);
}

void FX_KnobRowsPanelBase::writeKnobDefaults()
{
    // Rows hold bare stems; the unit prefix is added when the value is written.
    for (const auto& row : knobTable)
        writeKnobDefault (row.stem, static_cast<double> (row.defaultValue));
}

void FX_KnobRowsPanelBase::setBandShape (juce::Rectangle<int> band)
{
    juce::Path path;
    path.addRoundedRectangle (band.toFloat(), 2.0f);
    bandShape.setPath (path);
}

void FX_KnobRowsPanelBase::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_KnobRowsPanelBase::valueChanged (juce::Value&)
{
    // Does nothing while the panel is not inside a rack.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}
