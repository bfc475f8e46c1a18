#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/look/buttons/KwCLAF_SyncButton.h"
#include "gui/rack/KwRackUnitPanelBase.h"

class FxDataHandler;
class KwModulatableKnob;

/** Base of every effect unit panel, the twin of the modulation unit base: the effect type,
    key prefix and unit tree, reordering by drag and drop inside the effect rack, removal, and
    the unit presets. Its rack operations act on the effect rack above it; without one they
    do nothing.

    An effect panel builds on it in one way: its constructor calls applyEffectIdentity and then
    builds its controls with the set-up functions of FxPanelSetup; its attachToState calls
    beginAttach, binds its own controls (adding the slot keys of its knobs with excludeSlotKeys)
    and ends with finishAttach; its resetToDefaults starts with resetCommonKeys and writes its
    own keys with writeDefault; its updatePowerState ends in setBodyEnabled. */
class FX_UnitPanelBase : public KwRackUnitPanelBase
{
public:
    FX_UnitPanelBase (int effectType, FxDataHandler* engineData);
    ~FX_UnitPanelBase() override;

    void enablementChanged() override {}

    /** The same contract as the modulation units' attachToState, on the effect rack tree. */
    virtual void attachToState (juce::ValueTree rackTree, StateBinder* binder);

    /** Fills the whole panel with the panel background. */
    void paint (juce::Graphics& g) override;

    void unitDropped (const SourceDetails& details) override;
    void removeFromRack() override;
    bool isNumberKey (const juce::String& key) const override;

    FxDataHandler* engineData;

    // The looks the set-up functions give their controls, held for as long as the panel.
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<KwCLAF_SyncButton> syncButtonLook;

protected:
    void minimiseClicked() override;

    /** Title, preset extension, key prefix of the effect type, an empty unit tree of that name,
        title font size and width factor. */
    void applyEffectIdentity (const juce::String& title, const juce::String& presetExtension, float titleFontSize,
                              float unitWidthFactor);

    /** The first steps of attaching: the binder's undo manager kept, the unit tree adopted from
        the rack tree or added to it without an undo step, Power ("a0") and Minimize ("z0")
        bound. False, with nothing done, without a binder or a rack tree. */
    bool beginAttach (juce::ValueTree rackTree, StateBinder* binder);

    /** The last steps of attaching: the lane slot bound, the unit's properties copied into
        matching properties of the rack tree, the power update posted. */
    void finishAttach (juce::ValueTree rackTree, StateBinder* binder);

    /** Binds a knob's value and slots and installs its value text. */
    void bindKnob (KwModulatableKnob& knob, StateBinder* binder, const juce::String& stem, float defaultValue,
                   const juce::NormalisableRange<double>& range, juce::String (*valueText) (double),
                   const juce::String& slotStem = {});

    /** Unit presets leave the knob's four slot keys (stem + "1" .. stem + "4") alone. */
    void excludeSlotKeys (const juce::String& stem);

    /** Writes the lane "0" 0, "a0" 1 and "z0" 0; false when the unit tree is invalid. */
    bool resetCommonKeys();

    /** Writes keyPrefix + key as a double, without undo: a reset is no edit to take back. */
    void writeDefault (const juce::String& key, double value);

    /** Writes a knob's default and clears its four slot keys. */
    void writeKnobDefault (const juce::String& stem, double value);

    /** Enables or disables every control of the panel body and the lane slot; the title
        strip's own controls stay usable. */
    void setBodyEnabled (bool on);

private:
    // Binds, resets and protects the reverb controls it holds for a panel.
    friend class FxReverbControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_UnitPanelBase)
};
