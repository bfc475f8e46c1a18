#pragma once

#include "gui/look/sliders/KwCLAF_BarSlider.h"
#include "gui/look/buttons/KwCLAF_ClearButton.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/look/ModSourceNameTable.h"

struct StateBinder;

/** One source slot of a math unit: a box showing the dropped source's short label in its
    kind's colour ("--" for none), a "Clear" button and the source's level bar. A source is
    assigned by dropping a modulator's drag handle on the box; math units' own outputs are
    accepted as a gesture but never taken, so no math unit feeds another. */
class ModMathSourcePanel : public KwGuiBase,
                           public juce::DragAndDropTarget,
                           public juce::Value::Listener,
                           public juce::SettableTooltipClient
{
public:
    ModMathSourcePanel();
    ~ModMathSourcePanel() override;

    /** Slot 0, 1 or 2: the source on prefix + "c0", "d0" or "e0", the level on "i0", "j0" or "k0". */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix, int slot);

    /** Redraws the box and the source's label from the source value. */
    void refreshDisplay();

    /** The colour a source index (channel + 1, 0 none) is shown in, before brightening. */
    static juce::Colour sourceColour (const KwGuiPalette& palette, int sourceIndex);

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value&) override { refreshDisplay(); }

    juce::Slider& getSourceValue() noexcept { return sourceValue; }
    const juce::String& getShownText() const noexcept { return shownText; }
    const juce::DrawablePath& getTextShape() const noexcept { return textShape; }

    juce::TextButton clearButton;
    juce::Slider levelBar;

private:
    juce::SharedResourcePointer<ModSourceNameTable> names;
    juce::SharedResourcePointer<KwCLAF_ClearButton> clearLook;
    juce::SharedResourcePointer<KwCLAF_BarSlider> barLook;

    juce::Rectangle<float> boxArea, textArea;
    juce::Slider sourceValue; // never shown: 0 none, n channel n - 1
    juce::String shownText;
    juce::DrawablePath textShape, boxShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMathSourcePanel)
};
