#pragma once

#include "gui/effects/units/distortion/FX_ShaperPanelBase.h"

#include <juce_dsp/juce_dsp.h>

/** The wavefolder unit: the folded sine the unit's published drive gives, the cutoff boxes and
    the Drive, Gain and Mix knobs. While on screen, enabled and not minimised it polls the drive
    and redraws the curve when the drive or the layout changed. */
class FX_WavefolderPnl : public FX_ShaperPanelBase,
                         public juce::MultiTimer
{
public:
    FX_WavefolderPnl (int effectType, FxDataHandler* engineData);
    ~FX_WavefolderPnl() override;

    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** Computes and installs the curve of shownDrive, unless the panel is disabled, the area
        empty, or the curve of this drive and area is already shown. */
    void updateFoldCurve();

    /** The finished curve of shownDrive: traced, fitted to the target box and stroked. */
    juce::Path computeFoldCurve (juce::Rectangle<float> area, juce::Rectangle<float> target) const;

    /** The raw folded sine at the gain of a drive, 128 points, screen y growing downwards. */
    static juce::Path traceFoldCurve (float drive, const juce::dsp::LookupTableTransform<float>& table,
                                      juce::Rectangle<float> area);

    /** The fold of a value: a triangle between 0 and 1 for v >= 0, mirrored below, sign kept. */
    static float fold (float v);

    /** The drive the unit publishes; anything not finite reads 0, so it never reaches the table. */
    float readPublishedDrive() const;

    void timerCallback (int timerId) override;

    enum TimerId
    {
        pollTimer,
        watchdogTimer
    };

    static constexpr int pollMs = 60, watchdogMs = 800;

    /** The drive the curve was last computed for; -1 before any, so any published value differs. */
    float shownDrive = -1.0f;
    /** How many curves were computed: an unchanged drive and layout compute none. */
    int curveBuilds = 0;

    juce::dsp::LookupTableTransform<float> foldTable;

protected:
    void rebuildCurve() override { updateFoldCurve(); }

private:
    // What the shown curve was computed from.
    float builtDrive = -1.0f;
    juce::Rectangle<float> builtArea;
    bool hasCurve = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_WavefolderPnl)
};
