/*
 * Builds the ladder unit on the shared filter panel: the base brings the display, the three knobs
 * and the body layout, and this code adds the mode selector and the Smooth box that share the band
 * between them. The constructor creates and styles the controls, and attachToState then ties them
 * to keys in the unit tree. resetToDefaults takes its keys and defaults from the same settings
 * that the binding uses, so the two agree. Power enables the body and also shows or hides the
 * display.
 */
#include "gui/effects/units/filter/FX_LadderPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The order must follow the Knob enum, because verticalKnob() answers with an index: resoKnob is
// 1, the Reso row here.
const std::array<FX_FilterUnitPanelBase::KnobRow, FX_FilterUnitPanelBase::numKnobs> ladderKnobs {
    { { "Cutoff", &FxFields::field ("F_D1_c"), "Sets the cutoff frequency", filterCutoffValueText },
      { "Reso", &FxFields::field ("F_D1_d"), "Sets the q factor", hundredValueText },
      { "Drive", &FxFields::field ("F_D1_e"), "Sets the drive amount", hundredValueText } }
};

constexpr const FxField& mode = FxFields::field ("F_D1_f");
// A number box without slots.
constexpr const FxField& smoothing = FxFields::field ("F_D1_h");
} // namespace

FX_LadderPnl::FX_LadderPnl (int effectType, FxDataHandler* data)
    : FX_FilterUnitPanelBase (effectType, data, FxFilterDispPanel::ladderOwner, "LADDER", ".fxladder", ladderKnobs)
{
    addAndMakeVisible (modeButton);

    FxPanelSetup::setupUnitLabel (*this, smoothCaption, "Smooth", juce::Colour (0xff222222), juce::Colour (0xffd0d0d0),
                                  1.0f);

    addAndMakeVisible (smoothBox);
    smoothBox.setName ("Smooth");
    smoothBox.setLookAndFeel (&numboxLook.get());
    smoothBox.setTooltip ("Sets the smoothness of the frequency change");
    smoothBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    auto& props = smoothBox.getProperties();
    props.set ("barflag", 1);
    props.set ("maxval", 1.0);
    props.set ("outline", 0);
    props.set ("fontsize", static_cast<double> (0.83f));
    // This style lets a drag across as well as up or down change the value. NoTextBox stops JUCE
    // from adding its own text label to the slider.
    smoothBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    smoothBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    smoothBox.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff222222));
    smoothBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    smoothBox.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff222222));
    // The unit grey brightened by 0.8, at a fifth of full strength.
    smoothBox.setColour (juce::Slider::thumbColourId, juce::Colour (0x339c9c9c));
    smoothBox.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    smoothBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff101010));
    smoothBox.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
}

// The looks are members of the unit base, so they outlast the controls.
FX_LadderPnl::~FX_LadderPnl() = default;

void FX_LadderPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // A false return ends the attach before a control is bound, so finishAttach is skipped too.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    modeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (mode), static_cast<int> (mode.defaultValue));

    binder->bindSlider (unitTree, keyPrefix + FxFields::valueKeyOf (smoothing), smoothing.defaultValue,
                        { smoothing.minimum, smoothing.maximum }, &smoothBox);
    // Assigning the function does not refresh text that is already there, hence the updateText()
    // after it.
    smoothBox.textFromValueFunction = percentNoSpaceValueText;
    smoothBox.updateText();

    finishAttach (rackTree, binder);
}

void FX_LadderPnl::resetToDefaults()
{
    // A false return leaves the mode, Smooth and the knobs at their present values.
    if (! resetCommonKeys())
        return;

    writeDefault (FxFields::valueKeyOf (mode), static_cast<double> (mode.defaultValue));
    writeDefault (FxFields::valueKeyOf (smoothing), static_cast<double> (smoothing.defaultValue));
    writeKnobDefaults();
}

void FX_LadderPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // Hidden, the display stops polling.
    display.setVisible (on);
}

void FX_LadderPnl::resized()
{
    layoutTitleBar();

    // Minimised, the body controls keep their last bounds, and expanding needs another resized()
    // to place them.
    if (minimiseButton.getToggleState())
        return;

    const auto body = layoutBody();
    const auto& band = body.band;

    // The selector's box at the left, the Smooth box at the right.
    const int right = juce::jmin (band.getWidth(), LayoutShare::inDouble (band.getWidth(), 0.39));
    // The left part is the remainder, so rounding loses no pixel. With a band 200 wide and a
    // display box 100 high, right is 78, left 122 and the gap 5, which leaves 73 for the Smooth
    // box.
    const int left = band.getWidth() - right;
    const int gap = juce::jmin (right, juce::jlimit (1, 8, LayoutShare::inDouble (body.displayHeight, 0.05)));
    const juce::Rectangle<int> modeBox (band.getX(), band.getY(), left, band.getHeight());
    const juce::Rectangle<int> smoothArea (band.getX() + left + gap, band.getY(), right - gap, band.getHeight());
    setBackgroundBoxes ({ body.displayBox, modeBox, smoothArea });

    modeButton.setBounds (insetBy (modeBox, juce::jlimit (1, 8, LayoutShare::inDouble (band.getHeight(), 0.13))));

    const auto smoothInner = insetBy (smoothArea, juce::jlimit (1, 8, LayoutShare::inDouble (smoothArea.getWidth(), 0.06)));
    const int ih = smoothInner.getHeight();
    const int captionHeight = juce::jmin (ih, LayoutShare::inDouble (ih, 0.38));
    // The spacing is capped at what the caption leaves, so the number box's height cannot go below
    // zero. With ih at 50 the caption takes 19, the spacing 3 and the box the other 28.
    const int spacing = juce::jmin (ih - captionHeight, LayoutShare::inDouble (captionHeight, 0.16));
    smoothCaption.setBounds (smoothInner.withHeight (captionHeight));
    smoothBox.setBounds (smoothInner.getX(), smoothInner.getY() + captionHeight + spacing, smoothInner.getWidth(),
                         ih - captionHeight - spacing);
}
