#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <vector>

/** Base of the effect panels whose body is two rows of captioned knobs under a band (the
    vibrato, pulse modulation, dual comb, pitch shifter and frequency shifter): the captions and
    knobs of a table, their binding, defaults and slot keys, power and the rack's re-layout. A
    derived panel adds what its band holds and lays the body out. */
class FX_KnobRowsPanelBase : public FX_UnitPanelBase,
                             public juce::Value::Listener
{
public:
    struct KnobRow
    {
        /** A knob of a type whose settings are a table: stem, default and range are its field's. */
        KnobRow (const char* knobCaption, const FxField& setting, const char* knobTooltip,
                 juce::String (*text) (double), bool centred = false)
            : caption (knobCaption), stem (FxFields::stemOf (setting)), tooltip (knobTooltip),
              defaultValue (setting.defaultValue), valueText (text), bipolar (centred),
              rangeStart (setting.minimum), rangeEnd (setting.maximum), interval (setting.step)
        {
        }

        /** A knob of a type whose settings are not in a table yet. */
        KnobRow (const char* knobCaption, const char* knobStem, const char* knobTooltip, float knobDefault,
                 juce::String (*text) (double), bool centred = false,
                 double start = 0.0, double end = 1.0, double step = 0.0)
            : caption (knobCaption), stem (knobStem), tooltip (knobTooltip), defaultValue (knobDefault),
              valueText (text), bipolar (centred), rangeStart (start), rangeEnd (end), interval (step)
        {
        }

        const char* caption;
        juce::String stem;
        const char* tooltip;
        float defaultValue;
        /** Null for a knob whose panel installs a text of its own. */
        juce::String (*valueText) (double);
        /** Drawn from the centre of its range. */
        bool bipolar;
        double rangeStart, rangeEnd, interval;
    };

    struct Identity
    {
        const char* title;
        const char* presetExtension;
        float titleFontSize;
        float widthFactor;
        float captionFontSize;
        /** A dark rounded band behind the top of the body, below every other control. */
        bool drawsBand;
    };

    FX_KnobRowsPanelBase (int effectType, FxDataHandler* engineData, const Identity& identity,
                          std::vector<KnobRow> knobs);
    ~FX_KnobRowsPanelBase() override;

    void updatePowerState() override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    const std::vector<KnobRow> knobTable;
    /** Its path is set by the derived panel's layout. */
    juce::DrawablePath bandShape;
    juce::OwnedArray<juce::Label> knobLabels;
    juce::OwnedArray<KwModulatableKnob> knobs;

protected:
    /** The knobs in table order, each with its range, centre flag and value text. */
    void bindKnobs (StateBinder* binder);
    /** Unit presets leave the four slot keys of every knob alone. */
    void excludeKnobSlotKeys();
    /** Each knob's default and its cleared slots, in table order. */
    void writeKnobDefaults();

    /** The band's rounded shape over the given rectangle. */
    void setBandShape (juce::Rectangle<int> band);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_KnobRowsPanelBase)
};
