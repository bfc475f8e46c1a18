#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/look/sliders/KwCLAF_HoriSlider2.h"
#include "gui/look/labels/KwCLAF_SvgLabel.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/PairOfModKnobs.h"

#include <array>

class FX_UnitPanelBase;
struct StateBinder;

/** The controls the reverb units share: PreDelay, HiDamp, Gain, HP, LP and Mix knobs in two
    rows, the Decay slider with its modulation pair, and the ducking boxes under the Duck icon.
    A panel owns one, sets it up among its own controls, binds and resets it, and lays it out
    in a column of its area. */
class FxReverbControls
{
public:
    enum Knob
    {
        preDelayKnob,
        hiDampKnob,
        gainKnob,
        hpKnob,
        lpKnob,
        mixKnob,
        numKnobs
    };

    /** A knob and the setting it binds (key stem, default). The three reverb types share these
        fields: the rows name the plain reverb's entries. */
    struct KnobRow
    {
        const char* caption;
        const FxField* setting;
        const char* tooltip;
        juce::String (*valueText) (double);
    };

    static const std::array<KnobRow, numKnobs> knobRows;
    static constexpr const FxField& decay = FxFields::field ("F_H0_i");
    static constexpr const FxField& duckSensitivity = FxFields::field ("F_H0_k");
    static constexpr const FxField& duckRelease = FxFields::field ("F_H0_l");

    /** How the column divides its top band and knob rows; the tremolo reverb's column is
        narrower for its height than the plain reverb's. */
    struct Shares
    {
        float duckBox, decayPair, duckIcon;
        bool insetDuckIcon;
        float knobColumn, knobGap;
    };

    static constexpr Shares reverbShares { 0.57f, 0.22f, 0.66f, true, 0.29f, 0.04f };
    static constexpr Shares tremVerbShares { 0.55f, 0.24f, 0.62f, false, 0.3f, 0.04f };

    /** What a panel places its own controls by. */
    struct Placement
    {
        /** Height of the top band's boxes, after the gap below them. */
        int bandHeight = 0;
        int knobWidth = 0;
        juce::Rectangle<int> decayBox, duckBox;
    };

    /** Adds the captions, knobs, slider and boxes to the panel, visible, in their looks. */
    void setUp (FX_UnitPanelBase& panel);

    /** Binds every control to the panel's unit tree, installs the value texts, marks Gain
        bipolar and keeps unit presets off the "c" .. "i" slot keys. */
    void bind (FX_UnitPanelBase& panel, StateBinder& binder);

    /** Writes "c0" .. "i4": each knob's default and the Decay slider's, with cleared slots. */
    void writeDefaults (FX_UnitPanelBase& panel) const;
    /** Writes the ducking pair's defaults, which each panel resets before its own keys. */
    static void writeDuckDefaults (FX_UnitPanelBase& panel);

    /** Lays the controls out in the column; the two band boxes are for the panel's box
        background. */
    Placement layOut (juce::Rectangle<int> column, const Shares& shares);

    // The looks outlive the controls that use them.
    juce::SharedResourcePointer<KwCLAF_SvgLabel> svgLabelLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider2> horiSliderLook;

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::Label decayLabel;
    PairOfModKnobs decayModPair;
    juce::Slider decaySlider;
    juce::Label duckLabel;
    std::array<juce::Label, 2> duckLabels;
    std::array<juce::Slider, 2> duckBoxes;
};
