#pragma once

#include "gui/effects/units/modulation/ChorusWaveButton.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** The flanger unit: Rate, Delay, Depth, FB (with its "inv" toggle), Stereo and Mix knobs, the
    LFO waveform selector and the high-pass number box in the band above them. The barber-pole
    flanger is its twin and builds on it with its own knobs and defaults; the phaser too, with
    its stage count in the band's box. */
class FX_FlangerPnl : public FX_UnitPanelBase,
                      public juce::Value::Listener
{
public:
    FX_FlangerPnl (int effectType, FxDataHandler* engineData);
    ~FX_FlangerPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    static constexpr size_t numKnobs = 6;

    enum Knob
    {
        rateKnob,
        delayKnob,
        depthKnob,
        feedbackKnob,
        stereoKnob,
        mixKnob
    };

    /** The number box at the right of the band, with its caption. */
    struct BandBox
    {
        const char* caption;
        const char* tooltip;
        /** Its key, default and range (steps of the field's step; 0: continuous). */
        const FxField* setting;
        juce::String (*valueText) (double);
        float captionFontSize, boxFontSize;
        /** The group's share of the band right of the selector, the caption's share of the group. */
        float groupShare, captionShare;
    };

    /** The flangers' high-pass cutoff box. */
    static BandBox highPassBox (const FxField& setting);

    /** What sets the panels of this family apart; each keeps one for its whole life. */
    struct Variant
    {
        const char* title;
        const char* presetExtension;
        float titleFontSize;
        /** Row 1 left to right, then row 2; this is also key order, which resetToDefaults follows. */
        std::array<FxSettingRow, numKnobs> knobs;
        /** The knob whose caption cell the "inv" toggle shares. */
        size_t feedbackKnob;
        /** The one knob drawn from the centre, or numKnobs for none. */
        size_t bipolarKnob;
        /** The waveform (or direction) selector's setting, then the "inv" toggle's. */
        const FxField* selector;
        const FxField* invert;
        BandBox bandBox;
        /** The selector reads "Down" and "Up" in place of its waveform captions. */
        bool directionCaptions;
    };

    const Variant& variant;

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    ChorusWaveButton waveButton;
    /** The band's box: the high-pass cutoff of the flangers, the phaser's stage count. */
    juce::Label hpLabel;
    juce::Slider hpBox;
    juce::TextButton invToggle;
    /** Behind the selector and the high-pass box. */
    juce::DrawablePath bandShape;

protected:
    FX_FlangerPnl (int effectType, FxDataHandler* engineData, const Variant& variant);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FlangerPnl)
};
