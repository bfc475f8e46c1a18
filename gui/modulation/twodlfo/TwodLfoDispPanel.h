#pragma once

#include "gui/controls/KwGuiBase.h"

class ModDataHandler;

/** The 2-D LFO's figure on a dark plate with a centre cross, and a dot at the X and Y that the
    engine last published. The figure is rebuilt when its settings, the size or the enablement
    change; the dot every 60 ms while the display is showing and enabled. Disabled (unit off or
    minimised), only the plate and the cross remain. */
class TwodLfoDispPanel : public KwGuiBase,
                         public juce::MultiTimer
{
public:
    /** Reads 2-D LFO record unitNumber (0..3) of engineData. */
    TwodLfoDispPanel (ModDataHandler* engineData, int unitNumber);
    ~TwodLfoDispPanel() override;

    static constexpr int dotTimerId = 0;
    static constexpr int activityTimerId = 1;
    static constexpr int dotMilliseconds = 60;

    /** The figure from the record's figure index, "Shape" and "Size"; empty while disabled. */
    void rebuildShape();

    /** The dot at the published position; none while disabled. */
    void updateDot();

    /** Polls while showing and enabled, stops otherwise. */
    void updateActive();

    /** The figure's outline for these settings in the given area (the stroke follows its height). */
    static juce::Path makeFigure (int figure, juce::Rectangle<float> area, float inset, float shape, float size);

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    bool isActive() const noexcept { return active; }
    float getInset() const noexcept { return inset; }
    juce::Rectangle<float> getFigureArea() const noexcept { return figureArea; }
    const juce::Path& getFigurePath() const { return figure.getPath(); }
    const juce::Path& getDotPath() const { return dot.getPath(); }
    const juce::Path& getAxesPath() const { return axes.getPath(); }

private:
    const int unitNumber;
    ModDataHandler* const engineData;
    const juce::Colour figureColour;
    bool active = false;

    juce::DrawableComposite layers;
    juce::DrawablePath plate, axes, figure, dot;
    juce::Rectangle<float> figureArea, dotSize;
    float inset = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoDispPanel)
};
