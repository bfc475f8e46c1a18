#pragma once

#include "gui/modulation/macro/MacroUnitPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include <array>
#include <memory>

/** The panel of one macro unit (unit 40: outputs 1..4, unit 41: outputs 5..8): one to four
    macro controls side by side, a plus button that shows one more and a minus button that
    hides the last. The unit has no power switch, no title-strip handle and no unit presets;
    it widens with the number of controls shown. */
class Mod_MacroPanel : public Mod_UnitPanelBase,
                       public juce::Value::Listener
{
public:
    Mod_MacroPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_MacroPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    float getWidthFactor() const override;
    void applyUnitPreset (juce::ValueTree) override {}
    void updatePowerState() override {}
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** Shows one more control (add) or hides the last one, within one to four. */
    void changeUnitCount (bool add);

    /** The plus sign and the minus sign of the two buttons, in a 24 x 24 box. */
    static juce::Path makePlusIcon();
    static juce::Path makeMinusIcon();

    const int slotIndex;
    std::array<juce::String, 4> macroPrefixes;
    std::array<MacroUnitPanel, 4> macroControls;
    std::unique_ptr<juce::ShapeButton> addButton, deleteButton;
    juce::Slider countSlider; // never shown: controls shown - 1

private:
    DelayedCall scrollCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MacroPanel)
};
