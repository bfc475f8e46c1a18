/*
 * Runs a formant unit that has two faces: a single Vowel knob with Morph off, or three vowel
 * selectors, a morph slider and its slots with Morph on. The controls of both faces are created
 * and bound together, and resized() picks which ones show from the toggle's state. A change of the
 * toggle therefore has to end in resized(), which the click handler, the value listener and
 * attachToState see to. Binding, reset and slot exclusion share one set of setting constants and
 * tables, so keys and defaults agree.
 */
#include "gui/effects/units/filter/FX_VowelPnl.h"

#include "dsp/effects/model/FxFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
// One row of the knob table. The setting supplies both the key stem and the default, and valueText
// turns the slider's value into the text shown.
struct KnobEntry
{
    const char* caption;
    const FxField* setting;
    const char* tooltip;
    juce::String (*valueText) (double);
};

// Row i belongs to knob i and label i. Smooth and Gain are also picked out by smoothKnob and
// gainKnob, so moving a row means changing those as well.
const KnobEntry knobEntries[] {
    { "Smooth", &FxFields::field ("F_D3_d"), "Sets the smoothness of the vowel change", percentValueText },
    { "Gain", &FxFields::field ("F_D3_e"), "Sets the output gain", gainTenDbValueText },
    { "Mix", &FxFields::field ("F_D3_f"), "Adjusts the mix balance", percentValueText },
};

constexpr const FxField& vowel = FxFields::field ("F_D3_c");
constexpr const FxField& morph = FxFields::field ("F_D3_g");
constexpr const FxField& vowelSet = FxFields::field ("F_D3_h");
constexpr const FxField& morphAmountSetting = FxFields::field ("F_D3_l");
// Start at "A", "E" and "O".
const FxField* const selectorSettings[] { &FxFields::field ("F_D3_i"), &FxFields::field ("F_D3_j"),
                                          &FxFields::field ("F_D3_k") };

// Carries the field's step into the range, so a slider bound with it snaps to the values that the
// setting can take.
juce::NormalisableRange<double> rangeOf (const FxField& f)
{
    return { f.minimum, f.maximum, f.step };
}
const char* const vowelTooltip = "Sets the vowel";

// Keeps the position and raises negative sizes to 0, because the subtractions in resized() can go
// below zero in a very small panel.
juce::Rectangle<int> clampedRect (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

FX_VowelPnl::FX_VowelPnl (int effectType, FxDataHandler* data) : FX_UnitPanelBase (effectType, data)
{
    applyEffectIdentity ("FORMANT", ".fxformant", 0.78f, 1.02f);
    const auto& c = palette->colours;
    const auto dark = c[7];

    // Added first, so every control lies above it.
    background.setFill (dark);
    addAndMakeVisible (background);
    addAndMakeVisible (vowelModeButton);
    addAndMakeVisible (morphSlots);
    morphSlots.setModColours (DerivedColours::towardWhite (dark, 5.0f / 6.0f), dark);

    for (size_t i = 0; i < knobLabels.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, knobLabels[i], knobEntries[i].caption, c[5], c[3], 0.85f);
    knobLabels[smoothKnob].getProperties().set ("fontsize", static_cast<double> (0.8f));
    FxPanelSetup::setupUnitLabel (*this, vowelLabel, "Vowel", dark, c[3], 0.95f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], knobEntries[i].caption, 0.65f, FxPanelSetup::unitKnobFont);
        knobs[i].slider.setTooltip (knobEntries[i].tooltip);
    }

    // The Vowel knob is a number box that names the vowel, with its two slots in a row beside it.
    FxPanelSetup::setupUnitKnob (*this, vowelKnob, "Vowel", 0.65f, FxPanelSetup::unitKnobFont);
    vowelKnob.useNumboxLook();
    vowelKnob.compactLayout = true;
    vowelKnob.modSlotsBeside = true;
    vowelKnob.modSlotShare = 0.77f;
    vowelKnob.setModColours (DerivedColours::towardWhite (dark, 5.0f / 6.0f));
    vowelKnob.setKnobColour (dark);
    // Called by hand once the layout fields above are set, so that the knob's parts are placed by
    // them even if its bounds do not change.
    vowelKnob.resized();
    vowelKnob.slider.setTooltip (vowelTooltip);
    vowelKnob.slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    vowelKnob.slider.setColour (juce::Slider::textBoxBackgroundColourId, dark);
    vowelKnob.slider.getProperties().set ("outline", 1);

    addAndMakeVisible (morphToggle);
    morphToggle.setButtonText ("Morph");
    morphToggle.setLookAndFeel (&dirButtonLook.get());
    // Without this a click would leave the toggle state as it is, and the panel could not switch
    // between its two faces.
    morphToggle.setClickingTogglesState (true);
    morphToggle.setTooltip ("Activate the vowel morph mode");
    morphToggle.getProperties().set ("fontsize", 1.0);
    // Stored as text, since a property value cannot hold a Colour directly.
    morphToggle.getProperties().set ("outlinecolor", DerivedColours::scaled (c[3], 2.0f / 3.0f).toString());
    morphToggle.setColour (juce::TextButton::buttonColourId, dark);
    morphToggle.setColour (juce::TextButton::buttonOnColourId, c[3]);
    morphToggle.setColour (juce::TextButton::textColourOffId, DerivedColours::scaled (c[9], 5.0f / 6.0f));
    morphToggle.setColour (juce::TextButton::textColourOnId, c[5]);

    for (auto& selector : vowelSelectors)
    {
        // Five whole-number positions, 0 to 4. attachToState later binds each selector with the
        // range of its own setting.
        selector.setRange (0.0, 4.0, 1.0);
        FxPanelSetup::setupEqSlider (*this, selector, {}, {});
        selector.setColour (juce::Slider::backgroundColourId, dark);
        selector.setColour (juce::Slider::textBoxBackgroundColourId, dark);
        selector.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
        selector.getProperties().set ("outline", 1);
        selector.getProperties().set ("fontsize", static_cast<double> (0.81f));
        selector.setTooltip (vowelTooltip);
    }

    addAndMakeVisible (morphAmount);
    morphAmount.setLookAndFeel (&horiSliderLook.get());
    morphAmount.setSliderStyle (juce::Slider::LinearHorizontal);
    morphAmount.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    morphAmount.setColour (juce::Slider::backgroundColourId, dark);
    morphAmount.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    morphAmount.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    FxPanelSetup::setVelocityDrag (*this, morphAmount);
    morphAmount.setTooltip ("Morphs the 3 vowels");

    // Listening to the value also catches changes that do not come from a click, such as a state
    // load.
    morphToggle.getToggleStateValue().addListener (this);
    updateTitleColour();
}

FX_VowelPnl::~FX_VowelPnl()
{
    // Taken off first, so no callback can reach a panel that is being destroyed.
    morphToggle.getToggleStateValue().removeListener (this);
    // JUCE expects a look to have no users left when it is deleted, so both controls let go of
    // theirs here.
    morphToggle.setLookAndFeel (nullptr);
    morphAmount.setLookAndFeel (nullptr);
}

void FX_VowelPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // A false return skips the bindings, the click handler and the closing layout alike.
    if (! beginAttach (rackTree, binder))
        return;

    // The Vowel knob steps through the setting's own range and shows vowel names, unlike the three
    // lower knobs, which run over 0..1.
    bindKnob (vowelKnob, binder, FxFields::stemOf (vowel), vowel.defaultValue, rangeOf (vowel), vowelNameValueText);

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    for (size_t i = 0; i < knobs.size(); ++i)
        bindKnob (knobs[i], binder, FxFields::stemOf (*knobEntries[i].setting), knobEntries[i].setting->defaultValue, unit,
                  knobEntries[i].valueText);
    knobs[gainKnob].slider.getProperties().set ("biflag", 1.0);
    knobs[gainKnob].slider.updateText();

    // The default is stored as a number, so it is compared with 0.5 to get a switch state: 0 gives
    // off and 1 gives on.
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (morph), morph.defaultValue > 0.5f, &morphToggle);
    // Swaps the controls as soon as the button is clicked, while the value listener's callback may
    // arrive later. Running resized() twice does no harm, as it works out everything afresh.
    morphToggle.onClick = [this] { resized(); };
    vowelModeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (vowelSet),
                                 static_cast<int> (vowelSet.defaultValue));

    for (size_t i = 0; i < vowelSelectors.size(); ++i)
    {
        const auto& setting = *selectorSettings[i];
        binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (setting), setting.defaultValue, rangeOf (setting),
                            &vowelSelectors[i]);
    }

    // The morph amount is a bare slider with its slots in a separate control, so it takes two
    // bindings: the value key for the slider here, and the key stem for the slots below.
    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (morphAmountSetting), morphAmountSetting.defaultValue,
                        unit, &morphAmount);
    morphSlots.bindToState (unitTree, binder, keyPrefix + FxFields::stemOf (morphAmountSetting));

    // The name function goes in after the binding, and updateText() then replaces the text already
    // shown.
    for (auto& selector : vowelSelectors)
    {
        selector.textFromValueFunction = vowelNameValueText;
        selector.updateText();
    }

    // Lists the five settings that have slots. The knob rows are named one by one, so a further
    // row in knobEntries must be added here too, while the three selectors have no slots and stay
    // out.
    for (const auto* setting : { &vowel, knobEntries[0].setting, knobEntries[1].setting, knobEntries[2].setting,
                                 &morphAmountSetting })
        excludeSlotKeys (FxFields::stemOf (*setting));

    finishAttach (rackTree, binder);
    // The bindings may have changed the Morph toggle, so the layout is redone at once to show the
    // controls that match it.
    resized();
}

void FX_VowelPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault (FxFields::valueKeyOf (morph), static_cast<double> (morph.defaultValue));
    writeDefault (FxFields::valueKeyOf (vowelSet), static_cast<double> (vowelSet.defaultValue));
    // Settings with slots are reset by key stem through writeKnobDefault, the others by value key
    // through writeDefault. Both faces are reset, whichever one is showing.
    writeKnobDefault (FxFields::stemOf (vowel), static_cast<double> (vowel.defaultValue));

    for (const auto& entry : knobEntries)
        writeKnobDefault (FxFields::stemOf (*entry.setting), static_cast<double> (entry.setting->defaultValue));

    writeKnobDefault (FxFields::stemOf (morphAmountSetting), static_cast<double> (morphAmountSetting.defaultValue));

    for (const auto* setting : selectorSettings)
        writeDefault (FxFields::valueKeyOf (*setting), static_cast<double> (setting->defaultValue));
}

void FX_VowelPnl::updatePowerState()
{
    setBodyEnabled (powerButton.getToggleState());
}

void FX_VowelPnl::valueChanged (juce::Value& value)
{
    // The callback is handed a Value, so the check compares the underlying source and ignores
    // other values.
    if (value.refersToSameSourceAs (morphToggle.getToggleStateValue()))
        resized();
}

void FX_VowelPnl::resized()
{
    layoutTitleBar();

    // While minimised, the switch between the two faces is skipped as well, so expanding must
    // bring another resized() to catch up with the toggle.
    if (minimiseButton.getToggleState())
        return;

    const int m = juce::jlimit (1, 12, LayoutShare::inFloat (bodyArea.getHeight(), 0.03f));
    const auto area = clampedRect (bodyArea.getX() + m, bodyArea.getY() + m, bodyArea.getWidth() - 2 * m,
                                   bodyArea.getHeight() - 2 * m);
    const int X = area.getX(), Y = area.getY(), W = area.getWidth(), H = area.getHeight();
    juce::Path boxes;

    // Vowel band.
    const int T = LayoutShare::inFloat (H, 0.43f);
    // T is the whole vowel band and D its dark box, with the gap below it held to 1..8 pixels.
    // With H at 361, T is 155, the 6 percent gap would be 9 and is cut to 8, and D is 147.
    const int D = T - juce::jmin (T, juce::jlimit (1, 8, LayoutShare::inFloat (T, 0.06f)));
    boxes.addRoundedRectangle (static_cast<float> (X), static_cast<float> (Y), static_cast<float> (W),
                               static_cast<float> (D), 2.0f);

    // One padding, a tenth of the box's height, is used on all four sides.
    const int p = LayoutShare::inFloat (D, 0.1f);
    const int Xi = X + p, Yi = Y + p, Wi = juce::jmax (W - 2 * p, 0), Hi = juce::jmax (D - 2 * p, 0);

    // Top row: the caption at the left, Morph at the right.
    const int rh = LayoutShare::inFloat (Hi, 0.28f);
    const int q = LayoutShare::inFloat (Wi, 0.02f);
    const int Wr = juce::jmax (Wi - 2 * q, 0);
    const int bw = LayoutShare::inFloat (Wr, 0.41f);
    // Measured back from the right end of the row, so the button stays flush right whatever its
    // width rounds to.
    morphToggle.setBounds (clampedRect (Xi + q + Wr - bw, Yi, bw, rh));
    vowelLabel.setBounds (clampedRect (Xi + q, Yi, (Wr - bw) - LayoutShare::inFloat (Wr - bw, 0.1f), rh));

    // The controls of the current mode.
    const bool morph = morphToggle.getToggleState();
    for (auto& selector : vowelSelectors)
        selector.setVisible (morph);
    morphAmount.setVisible (morph);
    morphSlots.setVisible (morph);
    // Shown exactly when the morph controls are hidden. Both faces use the same space, so showing
    // them together would make them overlap.
    vowelKnob.setVisible (! morph);

    const int Hr = Hi - rh;
    if (! morph)
    {
        const int t1 = LayoutShare::inFloat (Hr, 0.32f);
        const int h2 = Hr - t1;
        const int inset = LayoutShare::inFloat (Wi, 0.1f);
        // The inset is taken from both sides, which keeps the knob centred in the box.
        vowelKnob.setBounds (clampedRect (Xi + inset, Yi + rh + t1, Wi - 2 * inset, h2 - LayoutShare::inFloat (h2, 0.08f)));
    }
    else
    {
        const int t2 = LayoutShare::inFloat (Hr, 0.22f);
        const int y0 = Yi + rh + t2, h3 = Hr - t2;
        const int pw = LayoutShare::inFloat (Wi, 0.18f);
        const int Wl = Wi - pw;
        const int sh = LayoutShare::inFloat (h3, 0.62f);
        const int sw = LayoutShare::inFloat (Wl, 0.19f);
        // Left, middle and right within the width that the slot column leaves. With Wi at 200, pw
        // is 36, Wl 164 and sw 31, so the selectors start at 0, 67 and 133 from Xi.
        const int xs[] { Xi, Xi + Wl / 2 - sw / 2, Xi + Wl - sw };

        for (size_t i = 0; i < vowelSelectors.size(); ++i)
            vowelSelectors[i].setBounds (clampedRect (xs[i], y0, sw, sh - LayoutShare::inFloat (sh, 0.2f)));

        morphAmount.setBounds (clampedRect (Xi, y0 + sh, Wl, h3 - sh));
        const int pp = LayoutShare::inFloat (pw, 0.3f);
        // The slots stand in the column at the right, beside the selectors and the slider
        // together, hence the full height h3.
        morphSlots.setBounds (clampedRect (Xi + Wl + pp, y0, pw - pp, h3));
    }

    // Vowel-set band below the vowel band.
    int rest = H - T;
    // From here rest counts the pixels still free, and each band takes no more than that, so it
    // cannot go negative. With H at 361, rest starts at 206; S takes 60, the set gap 15 and the
    // knob gap 1, which leaves 130 for the knobs.
    const int S = juce::jmin (rest, LayoutShare::inFloat (D, 0.41f));
    boxes.addRoundedRectangle (static_cast<float> (X), static_cast<float> (Y + T), static_cast<float> (W),
                               static_cast<float> (S), 2.0f);
    // Both boxes are in the path by now, and setPath replaces the old shape as a whole.
    background.setPath (boxes);
    const int v = juce::jlimit (1, 8, LayoutShare::inFloat (S, 0.13f));
    vowelModeButton.setBounds (clampedRect (X + 1, Y + T + v, W - 2, S - 2 * v));
    rest -= S;
    const int setGap = juce::jmin (rest, LayoutShare::inFloat (S, 0.25f));
    rest -= setGap;

    // Knob band: Smooth, Gain and Mix, centred.
    const int knobGap = juce::jmin (rest, juce::jlimit (1, 12, LayoutShare::inFloat (D, 0.009f)));
    rest -= knobGap;
    // Adds up the same pieces that were taken from rest, so the two must change together. In the
    // example above this is Y + 231, and 231 + 130 is the full 361.
    const int top = Y + T + S + setGap + knobGap;
    const int K = LayoutShare::inFloat (rest, 0.99f);
    const int kw = LayoutShare::inFloat (W, 0.31f), g = LayoutShare::inFloat (W, 0.03f);
    // Splits the leftover width evenly. With W at 310, kw is 96 and g 9, so 4 pixels are over and
    // the knobs start at 2, 107 and 212 from X.
    const int firstX = X + LayoutShare::inFloat (W - 2 * g - 3 * kw, 0.5f);
    const int lh = LayoutShare::inFloat (K, 0.28f);
    // Never more than lh, so the caption's height stays at 0 or above. The pad leaves the knob
    // alone, as that starts at top + lh.
    const int labelPad = juce::jmin (lh, juce::jlimit (1, 8, LayoutShare::inFloat (lh, 0.1f)));

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = firstX + static_cast<int> (i) * (kw + g);
        knobLabels[i].setBounds (clampedRect (x, top, kw, lh - labelPad));
        knobs[i].setBounds (clampedRect (x, top + lh, kw, K - lh));
    }
}
