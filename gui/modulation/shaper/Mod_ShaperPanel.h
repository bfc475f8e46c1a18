#pragma once

#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/menus/KwCLAF_TabbedComp.h"
#include "gui/controls/RndButton.h"
#include "gui/modulation/shaper/Mod_ShaperCtrlPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/modulation/shaper/ShapeDispPanel.h"
#include "gui/modulation/shaper/ShaperPosPanel.h"
#include "gui/controls/DelayedCall.h"

/** The panel of one of the four shaper units (unit indexes 28..31): the drawn curve with its
    play-position bar in a frame, "Open", "Dice" and "Bi" beside it, and the rate control with
    "Smooth" and "Output" below. Its unit presets carry the curve; applying one replaces the
    curve only. */
class Mod_ShaperPanel : public Mod_UnitPanelBase,
                        public juce::Value::Listener
{
public:
    Mod_ShaperPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_ShaperPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    /** The base's preset with the curve as a child "editorvt", one attribute per point value
        under its short name ("x1", "y1", "c1", ...). */
    juce::XmlElement createUnitPreset (const juce::String& presetName) override;
    /** Replaces the curve by the preset's ("editorvt" child, or the preset itself read as a
        bare curve). Only attributes x/y/c + 1..256 holding finite numbers count, clamped to
        their ranges; a preset that gives no two complete points leaves the curve alone. */
    void applyUnitPreset (juce::ValueTree preset) override;
    /** Unit presets, and the shaper editor's bare curves ("editorvt"). */
    bool isUnitPresetRoot (const juce::XmlElement& root) const override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** The curve components show while "Open" is off, and the curve is re-read then. */
    void openStateChanged();

    /** The unit tree's "editorvt" child; invalid before attaching. */
    juce::ValueTree getCurveTree() const { return unitTree.getChildWithName ("editorvt"); }

    static constexpr int firstUnit = 28;
    static constexpr int stateUpdateMilliseconds = 500;

    juce::SharedResourcePointer<KwCLAF_LfoButton> buttonLook;
    juce::SharedResourcePointer<KwCLAF_TabbedComp> tabLook; // the shaper editor's tabs
    juce::SharedResourcePointer<KwCLAF_DiceButton> diceLook;
    Mod_ShaperCtrlPanel controls;
    juce::TextButton openButton, biButton;
    ShapeDispPanel display;
    ShaperPosPanel positionBar;
    RndButton diceButton;
    juce::DrawablePath frame;

private:
    bool hasValidUnit() const noexcept;

    const int shaperIndex;
    juce::Rectangle<float> frameBounds;
    DelayedCall stateUpdate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperPanel)
};
