#pragma once

#include "gui/controls/KwGuiBase.h"

class ModDataHandler;

/** The square pad of an XY unit: a dot at the set X and Y (a ring, a disc while the pointer
    rests on it or presses the pad), a darker disc at the unit's current output, a frame and
    two centre lines. Pressing or dragging hands X and Y to the owner through onPointerMove.
    The output marker is polled only while the pad is showing and enabled. */
class XyDispPanel : public KwGuiBase,
                    public juce::MultiTimer,
                    public juce::AsyncUpdater
{
public:
    XyDispPanel (ModDataHandler* engineData, int instance);
    ~XyDispPanel() override;

    static constexpr int pollTimerId = 0;
    static constexpr int activityTimerId = 1;
    static constexpr int pollMilliseconds = 60;

    /** Re-places the dot from the record's X and Y; nothing while the pad is empty or disabled. */
    void placeDot();
    /** Moves the output marker when the published output changed (and at every call once it has). */
    void refreshOutputMarker();
    void rebuildBackground();
    void updateActivity();

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    /** Writes the last pressed position as X and Y. */
    void handleAsyncUpdate() override;

    bool isActive() const noexcept { return active; }
    bool isHovering() const noexcept { return hovering; }
    juce::Rectangle<float> getDotSquare() const noexcept { return dotSquare; }
    juce::Rectangle<float> getMarkerSquare() const noexcept { return markerSquare; }
    const juce::DrawablePath& getDotShape() const noexcept { return dotShape; }
    const juce::DrawablePath& getMarkerShape() const noexcept { return markerShape; }
    /** Where the next asynchronous write takes X and Y from, in the pad's coordinates. */
    void setPointerPosition (juce::Point<float> position) noexcept { pointer = position; }

    /** Set by the owner: X and Y, 0..1 each (up is larger), from a press or drag. */
    std::function<void (double x, double y)> onPointerMove;

    /** Whether a mouse button is down on the pad; replaceable for tests. */
    std::function<bool()> isPressed;

private:
    struct XyReading
    {
        float x = 0.5f, y = 0.5f, outX = 0.5f, outY = 0.5f;
    };
    bool readRecord (XyReading& reading) const;
    /** The square at a 0..1 position (y up), its size kept; confined to the pad for drawing. */
    juce::Rectangle<float> squareAt (juce::Rectangle<float> square, float x, float y) const;

    ModDataHandler* engineData;
    const int instance;

    const juce::Colour backgroundColour, padColour;
    juce::Rectangle<float> area, dotSquare, markerSquare;
    juce::Path framePath, crossPath;
    float lastOutX = 0.0f, lastOutY = 0.0f;
    bool markerRefresh = false; // never lowered: a resize must move the marker too
    juce::Point<float> pointer;
    bool hovering = false;
    bool active = false;

    juce::DrawableComposite background;
    juce::DrawablePath frameShape, crossShape, markerShape, dotShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XyDispPanel)
};
