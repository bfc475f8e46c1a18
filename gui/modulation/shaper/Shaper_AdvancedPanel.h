#pragma once

#include "core/FxPrefixTable.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/modulation/shaper/ShapeEditPanel.h"
#include "gui/modulation/parts/ShaperEditCtrlPanel.h"
#include "gui/modulation/shaper/ShaperPosPanel.h"
#include "gui/rack/UnitEditorCloseButton.h"
#include "gui/rack/addDelButtonOption.h"

class ModDataHandler;

/** The large editor of one shaper unit (28..31), shown over the main panel's upper area while
    the unit's Open is on: the point-editing canvas with the play-position bar under it, the
    add/delete gesture option, the preset strip and the corner "Close". It works on the unit's
    "editorvt" curve tree and the unit's engine record, as the rack's shaper panel does. When
    the unit's Open goes off in the rack, an edit still waiting for its write-back is written. */
class Shaper_AdvancedPanel : public KwGuiBase,
                             public juce::Value::Listener,
                             public juce::MultiTimer,
                             private juce::ValueTree::Listener
{
public:
    Shaper_AdvancedPanel (int unitIndex, ModDataHandler* modData, juce::ValueTree unitTree);
    ~Shaper_AdvancedPanel() override;

    static constexpr int firstUnit = 28;
    static constexpr const char* presetExtension = ".mshpr";

    /** 0 random curve, 1 the initial triangle; other values do nothing. */
    void applyCurveAction (int action);
    /** The canvas's gesture mode becomes the option's selection. */
    void applyAddDelMode();

    int getUnitIndex() const noexcept { return unitIndex; }
    juce::ValueTree getUnitTree() const { return unitTree; }

    void valueChanged (juce::Value&) override {}
    void timerCallback (int) override {}
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> buttonLook;

    const int unitIndex;

public:
    juce::Label label;
    ShapeEditPanel canvas;
    UnitEditorCloseButton closeButton { buttonLook.get() };
    ShaperEditCtrlPanel presetStrip;
    ShaperPosPanel positionBar;
    addDelButtonOption addDelOption;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    /** An editor preset ("editorvt") or a shaper unit preset ("Preset" with an "editorvt"
        child); false, with the curve untouched, for anything else or fewer than two points. */
    bool applyPresetRoot (const juce::XmlElement& root);

    const juce::String prefix;
    const juce::Identifier openKey;
    juce::ValueTree unitTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Shaper_AdvancedPanel)
};
