#pragma once

#include "gui/look/buttons/KwCLAF_ShapeButton.h"
#include "gui/modulation/stepseq/StepShapeButton.h"

/** The row of sixteen step-shape selectors of the step editor, selector i for step i; a step
    joined to the one before it has no shape of its own, so its selector hides. */
class StepShapeMenuPanel : public KwGuiBase,
                           public juce::Value::Listener
{
public:
    StepShapeMenuPanel();
    ~StepShapeMenuPanel() override = default;

    static constexpr int numSteps = 16;
    static constexpr int numConnectFlags = numSteps - 1;

    /** Selector i's value slider bound to the shape key prefix + "s0" .. "s9", "t0" .. "t5". */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    /** The selector's current shape; -1 for a step outside 0..15. */
    int getStepShape (int step) const;
    /** Selector k + 1 shows exactly when flag k is clear; selector 0 always shows. */
    void setConnections (const std::array<bool, numConnectFlags>& joined);

    /** Set by the owner: draws step (0..15) in the shape its selector now holds. */
    std::function<void (int step)> onStepRedraw;

    StepShapeButton& getSelector (int step) { return selectors[static_cast<size_t> (juce::jlimit (0, numSteps - 1, step))]; }

    void valueChanged (juce::Value&) override {}
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<KwCLAF_ShapeButton> look;
    std::array<StepShapeButton, numSteps> selectors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepShapeMenuPanel)
};
