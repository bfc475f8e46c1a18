#pragma once

#include "gui/look/sliders/KwCLAF_MSlider.h"
#include "gui/controls/KwGuiBase.h"

#include <array>

class ModDataHandler;
struct StateBinder;

/** The step sequencer's sixteen-step editor: one vertical bar slider per step, joined steps
    merged into one wide bar, the playing step's thumb lit while the editor shows. The editor
    routes the mouse itself, so one drag sweeps across the steps and sets each it passes. */
class Mslider : public KwGuiBase,
                public juce::MultiTimer
{
public:
    /** unitSlot 0..3: which step sequencer's playing step is shown. */
    Mslider (ModDataHandler* modData, int unitSlot);
    ~Mslider() override;

    static constexpr int numSteps = 16;
    static constexpr int numConnectFlags = numSteps - 1;

    enum TimerId
    {
        playingStepTimerId = 0,
        visibilityTimerId = 2
    };

    static constexpr juce::uint32 playingColour = 0xffb5b5b5;

    /** The key suffix of entry i of a sixteen-entry row stored under two letters:
        letter + i for i < 10, the next letter + (i - 10) after that ("l3", "m5"). */
    static juce::String stepKeySuffix (char letter, int index);

    /** Step i on prefix + "l" + i (i < 10) or prefix + "m" + (i - 10), default 0, range 0..1. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    /** Written as given; callers clamp to 0..6. */
    void setStepShapes (const std::array<int, numSteps>& shapes);
    void setStepShape (int step, int shape);
    /** Flag k joins step k + 1 to step k. */
    void setConnections (const std::array<bool, numConnectFlags>& newFlags);
    void setBipolar (bool bipolar);
    void setOutput (float output);
    void setGate (float gate);

    /** The visible step slider whose group contains the point, or none. */
    juce::Slider* stepSliderAt (juce::Point<int> point);
    juce::Slider& getStepSlider (int step) { return stepSliders[static_cast<size_t> (juce::jlimit (0, numSteps - 1, step))]; }
    /** The thumb colour of a step that is not playing. */
    juce::Colour normalThumbColour (int step) const;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    int getShownStep() const noexcept { return shownStep; }

private:
    void createStepSliders();
    /** Polls the playing step only while showing and enabled. */
    void updateTimerState();
    int groupLength (int step) const;
    /** The step slider's own coordinates; the sliders take no mouse events themselves. */
    static juce::MouseEvent forSlider (juce::Slider& slider, const juce::MouseEvent& e);

    juce::SharedResourcePointer<KwCLAF_MSlider> look;
    std::array<juce::Slider, numSteps> stepSliders;
    const int unitSlot;
    ModDataHandler* const modData;
    std::array<bool, numConnectFlags> connectFlags {};
    juce::Array<juce::Rectangle<int>> hitRects;
    juce::Array<int> hitStep;
    juce::Slider* activeSlider = nullptr;
    int dragY = 0, dragMinX = 0, dragMaxX = 0;
    juce::Colour stepColour, accentColour;
    juce::Colour backgroundColour { 0xff222222 };
    int shownStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
