#pragma once

#include "gui/controls/KwGuiBase.h"

class ModDataHandler;

/** The bar under a shaper's curve whose filled width is the unit's play position. It polls
    the engine record only while it is showing and enabled, and redraws only on a change. */
class ShaperPosPanel : public KwGuiBase,
                       public juce::MultiTimer
{
public:
    /** shaperIndex 0..3 selects the engine record of units 28..31. */
    ShaperPosPanel (ModDataHandler* engineData, int shaperIndex);
    ~ShaperPosPanel() override;

    static constexpr int pollTimerId = 0;
    static constexpr int checkTimerId = 1;
    static constexpr int pollMilliseconds = 55;

    /** Starts polling while showing and enabled, stops it otherwise. */
    void updateTimerState();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;

    bool isRunning() const noexcept { return running; }
    const juce::Path& getBarPath() const { return bar.getPath(); }
    bool isBarShown() const { return bar.isVisible(); }
    int getNumBarBuilds() const noexcept { return numBarBuilds; }

private:
    bool shouldRun() const { return isShowing() && isEnabled(); }

    ModDataHandler* const engineData;
    const int shaperIndex;
    juce::Rectangle<float> barArea;
    float lastPosition = 0.0f;
    bool running = false;
    int numBarBuilds = 0;
    const juce::Colour background;
    juce::DrawablePath bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPosPanel)
};
