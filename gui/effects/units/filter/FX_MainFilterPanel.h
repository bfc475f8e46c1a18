#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/filter/FilterTypeButton.h"
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The main filter's place in the effect rack. The filter's settings are host parameters that
    the editor's filter section edits; this unit gives the rack its Power (host parameter
    "A0_a0"), its filter type ("A0_e0"), its lane slot and unit presets that save and load the
    whole filter section. It cannot be deleted from the rack. Without an enclosing editor, Power
    and the type stay unbound and presets hold or apply nothing. */
class FX_MainFilterPanel : public FX_UnitPanelBase
{
public:
    FX_MainFilterPanel (int effectType, FxDataHandler* engineData);
    ~FX_MainFilterPanel() override;

    void resized() override;
    /** Writes the unit's own keys only: the filter's host parameters and the lane stay. */
    void resetToDefaults() override;
    /** The filter section's current values under the name; an element without a tag name,
        which the unit menu refuses to save, when no editor encloses the unit. */
    juce::XmlElement createUnitPreset (const juce::String& presetName) override;
    /** Hands the preset to the editor's filter section, which loads the type and its pages. */
    void applyUnitPreset (juce::ValueTree preset) override;
    void updatePowerState() override;
    /** Binds Power and the type to the editor's host parameters (replacing earlier bindings),
        the lane and Minimize to the unit tree. */
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrowLook;
    FilterTypeButton typeButton { true };

private:
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainFilterPanel)
};
