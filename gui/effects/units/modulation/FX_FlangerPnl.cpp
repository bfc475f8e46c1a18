/*
 * Drives a panel of six knobs under a band holding a selector, a number box and an invert toggle,
 * taking all that differs between units from a Variant table. The constructor reads captions,
 * tooltips and sizes from the table, attachToState binds each control to the key of its field, and
 * resetToDefaults writes the defaults of those same fields. The public constructor passes the
 * flanger's table on to the protected one, which derived panels call with their own. The table is
 * held by reference, so it has to outlive the panel.
 */
#include "gui/effects/units/modulation/FX_FlangerPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
// Namespace scope gives the table the static lifetime that the panel's reference needs. numKnobs
// as the bipolar index equals no knob index in attachToState, so no knob here gets "biflag".
const FX_FlangerPnl::Variant flanger {
    "FLANGER",
    ".fxflng",
    0.85f,
    { {
        { "Rate", &FxFields::field ("F_C3_c"), "Sets the modulation speed", flangerRateValueText },
        { "Delay", &FxFields::field ("F_C3_d"), "Sets the delay time", flangerDelayValueText },
        { "Depth", &FxFields::field ("F_C3_e"), "Sets the modulation depth", percentValueText },
        { "FB", &FxFields::field ("F_C3_f"), "Sets the feedback level", hundredValueText },
        { "Stereo", &FxFields::field ("F_C3_g"), "Sets the stereo width", percentValueText },
        { "Mix", &FxFields::field ("F_C3_h"), "Adjusts the mix balance", percentValueText },
    } },
    FX_FlangerPnl::feedbackKnob,
    FX_FlangerPnl::numKnobs,
    &FxFields::field ("F_C3_i"),
    &FxFields::field ("F_C3_k"),
    FX_FlangerPnl::highPassBox (FxFields::field ("F_C3_j")),
    false,
};

const juce::Colour captionBackground (0xff4e4e4e), bandColour (0xff222222), captionText (0xffd0d0d0);
} // namespace

// The trailing numbers are, in order, the caption's font size, the box's font size, the group's
// share and the caption's share. Only the address of the setting is kept, so the field must
// outlive the returned box.
FX_FlangerPnl::BandBox FX_FlangerPnl::highPassBox (const FxField& setting)
{
    return { "HP", "Sets the cutoff frequency of the highpass filter", &setting, hpLogFreqValueText,
             0.9f, 0.72f, 0.8f, 0.35f };
}

FX_FlangerPnl::FX_FlangerPnl (int effectType, FxDataHandler* data)
    : FX_FlangerPnl (effectType, data, flanger)
{
}

FX_FlangerPnl::FX_FlangerPnl (int effectType, FxDataHandler* data, const Variant& v)
    : FX_UnitPanelBase (effectType, data), variant (v)
{
    applyEffectIdentity (variant.title, variant.presetExtension, variant.titleFontSize, 1.04f);

    // Behind every control of the band.
    bandShape.setFill (bandColour);
    // With both flags false, neither the shape nor its children take clicks, so a press on an
    // empty part of the band reaches the panel.
    bandShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bandShape);

    addAndMakeVisible (waveButton);
    if (variant.directionCaptions)
        waveButton.useDirectionCaptions();

    for (size_t i = 0; i < numKnobs; ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], variant.knobs[i].caption, captionBackground, captionText,
                                      0.9f);

    const auto& box = variant.bandBox;
    // The caption gets the band's own colour where the knob captions get the lighter grey, so it
    // blends into the band.
    FxPanelSetup::setupUnitLabel (*this, hpLabel, box.caption, bandColour, captionText, box.captionFontSize);
    hpLabel.setJustificationType (juce::Justification::centred);

    for (size_t i = 0; i < numKnobs; ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], variant.knobs[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (variant.knobs[i].tooltip);
    }

    FxPanelSetup::effectPanelAddOutlinedChild (*this, hpBox, box.caption, box.tooltip, box.boxFontSize);

    FxPanelSetup::effectPanelSetupToggleButton (*this, invToggle, "inv");
    // A darker outline than the shared toggle's: 10/17 of the caption colour.
    invToggle.getProperties().set ("outlinecolor", DerivedColours::scaled (palette->colours[16], 0.5882353f).toString());
    invToggle.setTooltip ("Inverts the feedback signal");

    updateTitleColour();
}

// The looks are declared before the controls, so they outlast them.
FX_FlangerPnl::~FX_FlangerPnl() = default;

void FX_FlangerPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // When this returns false the method leaves with nothing bound, and finishAttach is not called
    // either.
    if (! beginAttach (rackTree, binder))
        return;

    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < numKnobs; ++i)
    {
        const auto& row = variant.knobs[i];
        bindKnob (knobs[i], binder, FxFields::stemOf (*row.setting), row.setting->defaultValue, unit, row.valueText);

        // A variant without a bipolar knob stores numKnobs (6), which i, running from 0 to 5,
        // never reaches.
        if (i == variant.bipolarKnob)
            knobs[i].slider.getProperties().set ("biflag", 1.0);
    }

    const auto& selector = *variant.selector;
    waveButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (selector),
                            static_cast<int> (selector.defaultValue));

    const auto& box = *variant.bandBox.setting;
    // The text function is set after binding, and setting it does not redraw the text already
    // shown, hence the updateText call that follows.
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (box), box.defaultValue,
                        fxRangeOf (box), &hpBox);
    hpBox.textFromValueFunction = variant.bandBox.valueText;
    hpBox.updateText();

    // The default is stored as a number, so it is cut at 0.5: 1.0 starts the toggle on, 0.0 starts
    // it off, and exactly 0.5 would count as off.
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (*variant.invert), variant.invert->defaultValue > 0.5f,
                        &invToggle);

    // Only the knobs have slot keys to exclude; the selector, the box and the toggle are bound by
    // their value keys alone.
    for (const auto& row : variant.knobs)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

// Writes the same field defaults that attachToState hands to the bindings, so the two stay in step
// as long as both read the variant.
void FX_FlangerPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    for (const auto* setting : { variant.selector, variant.bandBox.setting, variant.invert })
        writeDefault (FxFields::valueKeyOf (*setting), static_cast<double> (setting->defaultValue));

    // Every variant lists its knobs in key order.
    for (const auto& row : variant.knobs)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_FlangerPnl::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_FlangerPnl::valueChanged (juce::Value&)
{
    // The search gives null while the panel sits in no rack, and the change is then ignored.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_FlangerPnl::resized()
{
    // The title bar is placed before the minimise check because a minimised panel still shows it;
    // the body's controls just keep their last bounds.
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto body = FxPanelSetup::layoutBandOverKnobs (bodyArea, 0.24f, 0.14f, 0.08f);
    const auto band = body.band;

    juce::Path bandPath;
    bandPath.addRoundedRectangle (band.toFloat(), 2.0f);
    bandShape.setPath (bandPath);

    // The band: the selector at the left, the box with its caption at the right.
    {
        // The selector's size follows from the height left after the inset. With a band 40 px high
        // and an inset of 6, ch is 28, so the selector is 56 px wide and the gap after it 14.
        auto c = band.reduced (LayoutShare::inFloat (band.getHeight(), 0.15f));
        const int ch = c.getHeight();
        waveButton.setBounds (c.removeFromLeft (2 * ch));
        c.removeFromLeft (ch / 2);

        auto hpArea = c.removeFromRight (LayoutShare::inFloat (c.getWidth(), variant.bandBox.groupShare));
        hpArea = hpArea.reduced (0, LayoutShare::inFloat (ch, 0.18f));
        // The caption's share is taken of the full group width, as the argument is worked out
        // before the cut. A group of 100 px with a caption of 35 leaves 64 for the box after the
        // one-pixel gap.
        hpLabel.setBounds (hpArea.removeFromLeft (LayoutShare::inFloat (hpArea.getWidth(), variant.bandBox.captionShare)));
        hpArea.removeFromLeft (1);
        hpBox.setBounds (hpArea);
    }

    // The layout helper takes arrays of pointers, and a caption and its knob must stand at the
    // same index to share a cell.
    std::array<juce::Label*, numKnobs> captions;
    std::array<KwModulatableKnob*, numKnobs> knobCells;
    for (size_t i = 0; i < numKnobs; ++i)
    {
        captions[i] = &knobLabels[i];
        knobCells[i] = &knobs[i];
    }
    // Three columns put Rate, Delay and Depth above FB, Stereo and Mix in the flanger. This has to
    // run before the toggle is fitted into the feedback caption, whose cell is set here.
    FxPanelSetup::layoutKnobRows (body.knobs, 3, 0.299f, 0.04f, captions.data(), knobCells.data());

    // "inv" at the right end of the feedback caption, a little in from the column's edge.
    FxPanelSetup::shareCaptionWithToggle (knobLabels[variant.feedbackKnob], invToggle);
}
