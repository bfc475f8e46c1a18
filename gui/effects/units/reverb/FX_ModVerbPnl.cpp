/*
 * Combines a shared group of reverb controls with a modulation part of its own: a position
 * selector and two knobs described by a small table. The reverb group sets up, binds, resets and
 * lays out its own controls through calls that take this panel or its area, and the modulation
 * part follows each time. In the layout the order matters, since the modulation knobs copy their
 * rows from the reverb knobs that have just been placed.
 */
#include "gui/effects/units/reverb/FX_ModVerbPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The origin moves by the full margin even when the size runs out: a width of 10 with dx = 6 gives
// x + 6 and a width of 0, not -2.
juce::Rectangle<int> inset (juce::Rectangle<int> r, int dx, int dy)
{
    return { r.getX() + dx, r.getY() + dy, juce::jmax (0, r.getWidth() - 2 * dx), juce::jmax (0, r.getHeight() - 2 * dy) };
}

// One modulation knob: caption is the text of the label and name goes to the knob itself. setting
// is a plain pointer, so the field must outlive the table, and valueText is a plain function
// pointer, so it cannot carry state.
struct KnobRow
{
    const char* caption;
    const char* name;
    const FxField* setting;
    const char* tooltip;
    juce::String (*valueText) (double);
};

// Rows are indexed like ModKnob, rate before depth. The array size comes from that enum, so a knob
// added there without a row here would leave a null setting that attachToState() and
// resetToDefaults() dereference.
const KnobRow modRows[FX_ModVerbPnl::numModKnobs] {
    { "ModRate", "Mod Rate", &FxFields::field ("F_H1_n"), "Sets the modulation speed", modVerbRateValueText },
    { "ModDep", "Mod Depth", &FxFields::field ("F_H1_o"), "Sets the modulation depth", percentValueText },
};

constexpr const FxField& modPosition = FxFields::field ("F_H1_m");

const juce::Colour labelBackground (0xff4e4e4e), boxColour (0xff222222), captionColour (0xffd0d0d0);
} // namespace

FX_ModVerbPnl::FX_ModVerbPnl (int effectType, FxDataHandler* data)
    : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("MODVERB", ".fxmodvrb", 0.8f, 1.57f);

    // Behind every control of the panel.
    separator.setFill (juce::Colour (0xff080808));
    headerShape.setFill (boxColour);

    for (auto* shape : { &separator, &headerShape })
    {
        // Without this the shapes themselves could be hit by clicks meant for the panel.
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }

    reverb.setUp (*this);
    addAndMakeVisible (modPosButton);

    FxPanelSetup::setupUnitLabel (*this, modPosLabel, "Mod Pos", boxColour, captionColour, 0.79f);
    modPosLabel.setJustificationType (juce::Justification::centred);

    for (size_t i = 0; i < modLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, modLabels[i], modRows[i].caption, labelBackground, captionColour, 0.83f);

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, modKnobs[i], modRows[i].name, 0.65f, FxPanelSetup::unitKnobFont);
        modKnobs[i].slider.setTooltip (modRows[i].tooltip);
    }

    updateTitleColour();
}

// The looks are declared before the controls, so they outlast them.
FX_ModVerbPnl::~FX_ModVerbPnl() = default;

void FX_ModVerbPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    reverb.bind (*this, *binder);
    // The selector binds at index 0, the position's default.
    static_assert (FxFields::defaultOf ("F_H1_m0") == 0.0f);
    modPosButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (modPosition));

    // Both knobs use the same 0 to 1 range; the row's valueText gives each its own readout.
    const juce::NormalisableRange<double> unit (0.0, 1.0);
    for (size_t i = 0; i < modKnobs.size(); ++i)
        bindKnob (modKnobs[i], binder, FxFields::stemOf (*modRows[i].setting), modRows[i].setting->defaultValue, unit,
                  modRows[i].valueText);

    for (const auto& row : modRows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));

    finishAttach (rackTree, binder);
}

void FX_ModVerbPnl::resetToDefaults()
{
    // On false none of the unit's own defaults below are written.
    if (! resetCommonKeys())
        return;

    FxReverbControls::writeDuckDefaults (*this);
    writeDefault (FxFields::valueKeyOf (modPosition), static_cast<double> (modPosition.defaultValue));
    reverb.writeDefaults (*this);

    for (const auto& row : modRows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

void FX_ModVerbPnl::updatePowerState()
{
    // The Duck icon stays in place, dimmed.
    setBodyEnabled (powerButton.getToggleState());
}

void FX_ModVerbPnl::valueChanged (juce::Value&)
{
    // A panel that has no rack host among its parents does nothing here.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->layOutRack();
}

void FX_ModVerbPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    // The margin follows the body's height within 1 to 12 pixels: a height of 600 asks for 18 and
    // gets 12, a height of 20 still gets 1.
    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (bodyArea.getHeight(), 0.03f));
    const auto inner = inset (bodyArea, m, m);
    const int x = inner.getX(), y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();

    // Reverb part, gap with the separator line, modulation part.
    const int L = juce::jmin (W, LayoutShare::inFloat (H, 1.09524f));
    // The reverb part's width depends on the height, so extra panel width goes to the modulation
    // part and the gap. With W = 400 and H = 200, L is 219, R is 181, the gap g is 24 and S is
    // 157; in a narrow panel L takes all of W and the rest drops to zero.
    const int R = W - L;
    const int g = juce::jmin (R, LayoutShare::inFloat (R, 0.135f));
    const int xm = x + L + g;
    const int S = R - g;

    juce::Path line;
    // Half a pixel wide and centred in the gap: with x = 6, L = 219 and g = 24 it runs from 236.75
    // to 237.25.
    line.addRectangle (static_cast<float> (x + L) + static_cast<float> (g) * 0.5f - 0.25f, static_cast<float> (y), 0.5f,
                       static_cast<float> (H));
    separator.setPath (line);

    // Top band: the Decay, Duck and modulation boxes.
    const auto placed = reverb.layOut (inner.withWidth (L), FxReverbControls::tremVerbShares);
    // The modulation box takes the height the reverb layout chose, so the three boxes form one
    // band.
    const int hb = placed.bandHeight;
    const juce::Rectangle<int> modBox (xm, y, S, hb);

    juce::Path boxes;
    for (const auto& box : { placed.decayBox, placed.duckBox, modBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    headerShape.setPath (boxes);

    // Both insets come from the band's height, which keeps the margin equal on all four sides.
    const auto modArea = inset (modBox, LayoutShare::inFloat (hb, 0.08f), LayoutShare::inFloat (hb, 0.08f));
    {
        const int iw = modArea.getWidth(), ih = modArea.getHeight();
        const int labelHeight = juce::jmin (ih, LayoutShare::inFloat (ih, 0.46f));
        const int narrow = LayoutShare::inFloat (iw, 0.01f);
        modPosLabel.setBounds (modArea.getX() + narrow, modArea.getY(), juce::jmax (0, iw - 2 * narrow), labelHeight);

        const int below = labelHeight + LayoutShare::inFloat (labelHeight, 0.12f);
        modPosButton.setBounds (modArea.getX(), modArea.getY() + below, iw, juce::jmax (0, ih - below));
    }

    // One reverb column wide, in the middle of the modulation box, level with the reverb's
    // rows; it may reach into the box's margins but never past the modulation part.
    const int mw = juce::jmin (placed.knobWidth, S);
    // A knob wider than modArea makes the difference negative and moves the start left: 96 in an
    // area of 90 begins 3 pixels before it, inside the box's margin.
    const int mx = modArea.getX() + (modArea.getWidth() - mw) / 2;
    const auto& lowerLabel = reverb.knobLabels[FxReverbControls::hpKnob];
    const auto& lowerKnob = reverb.knobs[FxReverbControls::hpKnob];
    // Rate takes its y positions from the pre-delay controls and Depth from the HP controls, while
    // both take their heights from HP. These bounds are current only because reverb.layOut() has
    // already run in this pass.
    const juce::Component* rowLabels[] { &reverb.knobLabels[FxReverbControls::preDelayKnob], &lowerLabel };
    const juce::Component* rowKnobs[] { &reverb.knobs[FxReverbControls::preDelayKnob], &lowerKnob };

    for (size_t i = 0; i < modKnobs.size(); ++i)
    {
        modLabels[i].setBounds (mx, rowLabels[i]->getY(), mw, lowerLabel.getHeight());
        modKnobs[i].setBounds (mx, rowKnobs[i]->getY(), mw, lowerKnob.getHeight());
    }
}
