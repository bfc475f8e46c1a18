#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <vector>

/** The small effect units that are one column of captioned knobs (utility, Haas, bass mono,
    limiter, envelope shaper): each knob sits under its caption; the panels differ in their
    knobs and in how the knob cells share the column's height. */
class FX_KnobColumnPanel : public FX_UnitPanelBase
{
public:
    /** A knob of the column: the setting it binds (its key stem and default, which Initialize
        writes) and what the panel shows of it. */
    struct Knob
    {
        const char* caption;
        const FxField* setting;
        bool bipolar;
        const char* tooltip;
        juce::String (*valueText) (double);
    };

    struct Identity
    {
        const char* title;
        const char* presetExtension;
        float titleFontSize;
        float captionFontSize;
        float knobFontSize;
    };

    /** A knob cell: its top and height inside the panel. */
    struct Cell
    {
        int top, height;
    };

    FX_KnobColumnPanel (int effectType, FxDataHandler* engineData, const Identity& identity, std::vector<Knob> knobs);
    ~FX_KnobColumnPanel() override;

    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void resized() override;

    static constexpr float unitWidthFactor = 0.45f;

    const std::vector<Knob> knobTable;
    juce::OwnedArray<juce::Label> captions;
    juce::OwnedArray<KwModulatableKnob> knobs;

protected:
    /** The cells of the knobs, top to bottom, inside the working area's top and height. */
    virtual std::vector<Cell> layoutCells (int top, int height) const = 0;

    /** Three cells of 32 % of the height with gaps of 2 %, centred: the truncation's leftover
        goes half above and half below. */
    static std::vector<Cell> threeCentredCells (int top, int height);

    /** Binds the knobs and keeps presets off their slot keys. */
    void bindKnobs (StateBinder* binder);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_KnobColumnPanel)
};
