#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** Base of the clipper and wavefolder panels: a curve display on top (beside an optional
    selector column), the HP and LP cutoff boxes under it and the Drive, Gain and Mix knobs at
    the bottom. The curve shows the shape of a transfer, never its level: every curve is
    stretched onto the same box inside the display. */
class FX_ShaperPanelBase : public FX_UnitPanelBase,
                           public juce::Value::Listener
{
public:
    struct Identity
    {
        const char* title;
        const char* presetExtension;
        float titleFontSize;
        juce::String (*driveText) (double);
        /** Share of the inner width the selector column takes; 0 without a selector. */
        float selectorShare;
    };

    FX_ShaperPanelBase (int effectType, FxDataHandler* engineData, const Identity& identity);
    ~FX_ShaperPanelBase() override;

    void resized() override;
    void updatePowerState() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** The curve shows only while the panel and every parent are enabled. */
    void enablementChanged() override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    /** Where a curve inside the area is drawn: 11 % of the height stays free above and below. */
    static juce::Rectangle<float> targetBox (juce::Rectangle<float> area);
    /** The line width of a curve in a target box of this height: 3 % of it, 1 to 3 px. */
    static float strokeThickness (float targetHeight);
    /** The path stretched, with separate x and y scales, so its bounds are the target box. */
    static juce::Path fitToBox (juce::Path path, juce::Rectangle<float> target);
    /** The outline of the path's stroke, ready to be filled. */
    static juce::Path strokeOutline (const juce::Path& path, juce::Rectangle<float> target);

    enum Knob
    {
        driveKnob,
        gainKnob,
        mixKnob,
        numKnobs
    };

    enum Cutoff
    {
        highPassBox,
        lowPassBox,
        numCutoffs
    };

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    std::array<juce::Label, numCutoffs> cutoffLabels;
    std::array<juce::Slider, numCutoffs> cutoffBoxes;
    // Children in this order, so the curve lies on top.
    juce::DrawablePath background, axes, curve;

    /** The area the curve is drawn in: the display box less a pixel on each side. */
    juce::Rectangle<float> curveArea;

protected:
    /** Draws the panel's curve for the current layout; called at the end of every layout. */
    virtual void rebuildCurve() = 0;
    /** The selector column's bounds, for a panel that has one. */
    virtual void placeSelector (juce::Rectangle<int>) {}
    /** Binds what a panel has beyond the shared controls, before the lane slot. */
    virtual void bindOwnControls (StateBinder*) {}

    /** Whether a curve may be rebuilt into the box now: a box wider than nothing on an enabled panel. */
    bool canDrawInto (juce::Rectangle<float> target) const { return target.getWidth() > 0.0f && isEnabled(); }

private:
    const float selectorShare;
    juce::String (*const driveText) (double);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ShaperPanelBase)
};
