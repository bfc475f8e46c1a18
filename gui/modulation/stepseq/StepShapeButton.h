#pragma once

#include "gui/look/buttons/KwCLAF_ShapeButton.h"
#include "gui/controls/KwGuiBase.h"

#include <array>
#include <functional>

struct StateBinder;

/** The shape selector of one step: seven joined buttons (flat above, the down shapes on the
    left, the up shapes on the right) over a hidden slider that carries the shape 0..6 bound to
    the step's shape key. A click redraws the step at once; a change from outside (undo, preset,
    state load) selects its button 100 ms later and redraws the step 150 ms later. */
class StepShapeButton : public KwGuiBase,
                        public juce::MultiTimer,
                        public juce::Slider::Listener,
                        public juce::Button::Listener,
                        public juce::Value::Listener
{
public:
    StepShapeButton();
    ~StepShapeButton() override;

    static constexpr int numShapes = 7;

    enum TimerId
    {
        selectTimerId = 0,
        redrawTimerId = 1
    };

    /** The step 0..15 this selector belongs to. */
    void setStepIndex (int step) noexcept { stepIndex = step; }
    int getStepIndex() const noexcept { return stepIndex; }
    int getCurrentShape() const noexcept { return currentShape; }

    /** Binds the value slider to the step's shape key (0..6, default 0), watches that value and
        selects the stored shape's button now. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::Identifier& shapeKey);

    /** Asks the owner, through onStepRedraw, to redraw this step in the shape selected. */
    void redrawStep();

    /** Set by the owner: draws step (0..15) in its selector's current shape. */
    std::function<void (int step)> onStepRedraw;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::Slider valueSlider;
    std::array<juce::TextButton, numShapes> shapeButtons;

private:
    /** The slider's value as the current shape, its button switched on without notification. */
    void selectFromSlider();

    juce::SharedResourcePointer<KwCLAF_ShapeButton> look;
    int stepIndex = 0;
    int currentShape = 0;
    juce::Colour background;
    juce::Value watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepShapeButton)
};
