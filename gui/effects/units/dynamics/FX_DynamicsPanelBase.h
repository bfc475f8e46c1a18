#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/units/dynamics/DynamicsDispPanel.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/DelayedCall.h"

#include <array>
#include <memory>
#include <vector>

/** The compressor and gate units: Thresh and Ratio knobs in a column at the left, the transfer
    display beside them over a dark box holding the Attack and Release number boxes; the
    compressor adds a side column. The display's curve follows Thresh and Ratio, first drawn
    half a second after attaching, then on every change of either, a load or an undo included. */
class FX_DynamicsPanelBase : public FX_UnitPanelBase,
                             private juce::ValueTree::Listener
{
public:
    /** A knob and the setting it binds (key stem, default). */
    struct Knob
    {
        const char* caption;
        const FxField* setting;
        const char* tooltip;
        juce::String (*valueText) (double);
        bool bipolar = false;
    };

    /** A number box and the setting it binds (its value key, default). */
    struct TimeBox
    {
        const char* caption;
        const FxField* setting;
        const char* tooltip;
        juce::String (*valueText) (double);
    };

    struct Identity
    {
        const char* title;
        const char* presetExtension;
        float widthFactor;
    };

    using MakeDisplay = std::unique_ptr<DynamicsDispPanel> (*) (FX_UnitPanelBase* owner, FxDataHandler* data);

    /** The MakeDisplay of a display class. */
    template <typename Display>
    static std::unique_ptr<DynamicsDispPanel> makeDisplay (FX_UnitPanelBase* owner, FxDataHandler* data)
    {
        return std::make_unique<Display> (owner, data);
    }

    /** knobs start with Thresh and Ratio; boxes are Attack and Release. */
    FX_DynamicsPanelBase (int effectType, FxDataHandler* engineData, const Identity& identity,
                          std::vector<Knob> knobs, std::array<TimeBox, 2> boxes, MakeDisplay displayMaker);
    ~FX_DynamicsPanelBase() override;

    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void resized() override;

    enum KnobIndex
    {
        thresholdKnob,
        ratioKnob
    };

    enum BoxIndex
    {
        attackBox,
        releaseBox
    };

    /** After attaching, the display gets its first knob values and the power state this late. */
    static constexpr int firstParamsDelayMs = 500;

    const std::vector<Knob> knobTable;
    const std::array<TimeBox, 2> boxTable;

    /** Lowest: the dark boxes behind the display and behind the time boxes. */
    std::array<juce::DrawablePath, 2> backgrounds;
    juce::OwnedArray<juce::Label> knobLabels;
    juce::OwnedArray<KwModulatableKnob> knobs;
    std::array<juce::Label, 2> boxLabels;
    std::array<juce::Slider, 2> timeBoxes;
    DelayedCall firstParams;

protected:
    /** The knob column's width and the display column's left edge and width inside the inner area. */
    struct Columns
    {
        int knobWidth, displayX, displayWidth;
    };

    /** The knob rows the shared layout used, for the compressor's side column. */
    struct Rows
    {
        juce::Rectangle<int> inner;
        int margin, columnWidth, workHeight, rowHeight, firstTop, secondTop;
    };

    virtual Columns layoutColumns (juce::Rectangle<int> inner) const = 0;
    virtual void layoutExtras (const Rows&) {}
    virtual void bindExtras (StateBinder*) {}
    virtual void resetExtras() {}

    /** Caption over knob i in a row of height rowHeight, the knob below the caption's share. */
    void placeKnob (int index, int x, int top, int width, int rowHeight);

    DynamicsDispPanel& getDisplay() const { return *display; }

    /** The display's curve from the current Thresh and Ratio values. */
    void sendParamsToDisplay();

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    std::unique_ptr<DynamicsDispPanel> display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DynamicsPanelBase)
};
