#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/utility/ScopeSrcButton.h"
#include "gui/effects/units/utility/TriggeredScope.h"

class ScopeSampleFifo;

/** The scope unit: the triggered scope of the processor's scope stream over a bottom row with
    the source selector ("L" or "R", stored for the engine) and the Zoom box that scales the
    trace. The scope has no lane: its slot stays hidden and unbound. Power off hides the display;
    its timer keeps draining the stream. */
class FX_ScopePanl : public FX_UnitPanelBase,
                     private juce::Value::Listener
{
public:
    /** scopeFifo is the stream of the enclosing editor's processor; it outlives the panel. */
    FX_ScopePanl (int effectType, FxDataHandler* engineData, ScopeSampleFifo* scopeFifo);
    ~FX_ScopePanl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    ScopeSrcButton sourceSelector;
    juce::Label zoomLabel;
    juce::Slider zoomSlider;
    TriggeredScope display;

private:
    void valueChanged (juce::Value& value) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ScopePanl)
};
