#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class FX_UnitPanelBase;
class KwModulatableKnob;
struct StateBinder;

/** The set-up functions every effect unit panel builds its controls with. Each adds the
    control to the panel, visible, and gives it the panel's shared look and the colours,
    properties and drag behaviour all effect panels share. */
namespace FxPanelSetup
{
/** Knob font sizes: the small-knob panels, most panels, and the few with larger knob text. */
constexpr float smallKnobFont = 1.3f;
constexpr float unitKnobFont = 1.6f;
constexpr float largeKnobFont = 1.7f;

/** A caption or box label, centred-left, not editable, in the label look, with "bgcolor",
    "fontsize" and "fontface" "Medium". */
void setupUnitLabel (FX_UnitPanelBase& panel, juce::Label& label, const juce::String& text, juce::Colour background,
                     juce::Colour textColour, float fontSize);

/** A knob in the effect knob colours with two slots in a row under it (slot share 0.25);
    sliderFontSize is its value text, knobFontSize the knob's own font size. */
void setupUnitKnob (FX_UnitPanelBase& panel, KwModulatableKnob& knob, const juce::String& name, float sliderFontSize,
                    float knobFontSize);

/** setupUnitKnob with the large knob font: the knobs of the utility and dynamics panels. */
void setupUnitKnobLarge (FX_UnitPanelBase& panel, KwModulatableKnob& knob, const juce::String& name,
                         float sliderFontSize);

/** A small outlined number box in the number-box look; fontSize 0.72, or 0.7 in the reverbs. */
void effectPanelAddOutlinedChild (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                                  const juce::String& tooltip, float fontSize);

/** The number box of cutoff, time and band controls: rotary drag, no text box, the filter
    colours, "fontsize" 0.6, in the number-box look. */
void setupEqSlider (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                    const juce::String& tooltip);

/** A high- or low-pass cutoff box of the EQ and filter panels: setupEqSlider on the dark box
    colour with a grey outline and "fontsize" 0.81. */
void setupCutoffBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                     const juce::String& tooltip);

/** The caption beside a cutoff box: a centred label on the dark box colour in light grey text,
    "fontsize" 0.88. */
void setupCutoffCaption (FX_UnitPanelBase& panel, juce::Label& label, const juce::String& caption);

/** Binds a cutoff box to keyPrefix + key (read as 0..1) and installs its value text. */
void bindCutoffBox (FX_UnitPanelBase& panel, StateBinder& binder, juce::Slider& box, const juce::String& key,
                    float defaultValue, juce::String (*valueText) (double));

/** The repeat panel's filter boxes: as setupEqSlider with an opaque thumb. */
void setupRepeatFilterBox (FX_UnitPanelBase& panel, juce::Slider& slider, const juce::String& name,
                           const juce::String& tooltip);

/** A section's on/off toggle drawn as the power icon; the panel gives it its own tooltip. */
void effectPanelAddPowerToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& text);

/** A tempo-sync toggle drawn as the sync icon; also the base of trigger buttons. */
void effectPanelAddSyncToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& text,
                               const juce::String& tooltip);

/** A click-to-toggle text button in the given direction-button look, with the toggles' common
    size, outline and colours; a panel changes some of them afterwards. */
void setupToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption,
                  juce::LookAndFeel& directionLook);

/** The modulation panels' toggle ("inv"): setupToggle in the panel's LFO-button look, with
    neither tooltip nor radio group. */
void effectPanelSetupToggleButton (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption);

/** Puts a toggle at the right end of a laid-out caption, at its height and a small margin in
    from its right edge, and narrows the caption to what is left of it. */
void shareCaptionWithToggle (juce::Label& caption, juce::TextButton& toggle);

/** effectPanelAddSyncToggle without a tooltip: the panel sets its own colours and tooltip. */
void setupSyncToggle (FX_UnitPanelBase& panel, juce::TextButton& button, const juce::String& caption);

/** A ducking number box: the outlined number box named "box" in its smaller text, 0.7. */
void setupNumberBox (FX_UnitPanelBase& panel, juce::Slider& box, const juce::String& tooltip);

/** Binds the ducking boxes to keyPrefix + sensKey (default 0, read as 0..100) and keyPrefix +
    relKey (default 0.5, read as a release time). */
void bindDuckBoxes (FX_UnitPanelBase& panel, StateBinder& binder, const juce::String& sensKey,
                    const juce::String& relKey, std::array<juce::Slider, 2>& boxes);

/** The inside of a ducking box: the Duck icon at the left, iconShare x the height wide, a gap of
    gapShare x the height, then the Sens and Rel columns, 47 % of what is left each, the second
    at the right edge; in each the caption takes the top 40 % of the height and the box the rest
    after a tenth of it. */
void layoutDuckBox (juce::Rectangle<int> inner, double iconShare, double gapShare, juce::Label& icon,
                    std::array<juce::Label, 2>& captions, std::array<juce::Slider, 2>& boxes);

/** Drag parameters of every effect knob and number box: velocity mode with Ctrl or Alt. */
void setVelocityDrag (FX_UnitPanelBase& panel, juce::Slider& slider);

/** The body of the modulation and pitch panels: the content area less a margin of 3 % of its
    height (1 .. 12 px) on every side, a band across the top of that and the knob area below. */
struct BandLayout
{
    juce::Rectangle<int> inner;
    /** bandShare of the inner height, less a gap of bandGapShare x that (1 .. 8 px) under it. */
    juce::Rectangle<int> band;
    /** The rest below the band's share and a gap of knobGapShare x the band (1 .. 12 px). */
    juce::Rectangle<int> knobs;
};

BandLayout layoutBandOverKnobs (juce::Rectangle<int> content, float bandShare, float bandGapShare,
                                float knobGapShare);

/** Two rows of knobs, each under its caption, `columns` to a row and centred in the area: each
    column columnShare x the width, gapShare x the width apart. The upper row takes 49.2 % of
    the height at the top and keeps a gap (1 .. 8 px) under its captions; the lower row, at most
    as high, sits at the bottom. captions and knobs hold 2 x columns entries, upper row first. */
void layoutKnobRows (juce::Rectangle<int> area, int columns, float columnShare, float gapShare,
                     juce::Label* const* captions, KwModulatableKnob* const* knobs);
} // namespace FxPanelSetup
