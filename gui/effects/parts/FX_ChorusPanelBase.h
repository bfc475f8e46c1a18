#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** Base of the chorus and tri-chorus panels: a filter band with the HP and LP boxes over two
    rows of three modulatable knobs. A derived panel passes its table of knobs and filter
    defaults and adds what else it has. */
class FX_ChorusPanelBase : public FX_UnitPanelBase,
                           public juce::Value::Listener
{
public:
    static constexpr int numKnobs = 6;

    struct Family
    {
        const char* title;
        const char* presetExtension;
        float titleFontSize;
        std::array<FxSettingRow, numKnobs> knobs;
        /** The HP and LP boxes' settings. */
        const FxField* highPass;
        const FxField* lowPass;
    };

    /** Where the band, its two filter groups and the six knob cells lie in a content area. */
    struct Grid
    {
        juce::Rectangle<int> band;
        juce::Rectangle<int> hpLabel, hpBox, lpLabel, lpBox;
        /** Per cell, row 1 left to right, then row 2: the whole cell, its caption and its knob. */
        std::array<juce::Rectangle<int>, numKnobs> cells, captions, knobs;
    };

    /** The chorus layout of a content area; the pulse modulation panel shares it. */
    static Grid gridFor (juce::Rectangle<int> content);

    FX_ChorusPanelBase (int effectType, FxDataHandler* engineData, const Family& family);
    ~FX_ChorusPanelBase() override;

    /** The title strip, then the band and the knob rows inside the content area. */
    void resized() override;
    void updatePowerState() override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::Label hpLabel, lpLabel;
    juce::Slider hpBox, lpBox;
    /** The rounded background of the filter band. */
    juce::DrawablePath bandShape;

protected:
    /** The six knobs in table order, each with its value text. */
    void bindKnobs (StateBinder* binder);
    /** The HP and LP boxes, range 0..1, with their value texts. */
    void bindFilterBoxes (StateBinder* binder);
    /** The 24 slot keys of the six knobs, in table order. */
    void excludeKnobSlotKeys();

    void writeFilterDefaults();
    void writeKnobDefaults();

private:
    const Family& family;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ChorusPanelBase)
};
