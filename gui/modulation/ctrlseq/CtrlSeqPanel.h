#pragma once

#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/LaneDdItem.h"
#include "gui/modulation/ctrlseq/TrigSeqPatternButton.h"
#include "gui/modulation/ctrlseq/TrigSeqStepLed.h"

#include <array>
#include <memory>

class GateCtrlSeqData;
struct StateBinder;

/** The control-sequencer view: its On switch, the twelve pattern buttons, the step lights and
    the sixteen lane handles that are dragged onto rack units. Rows, top down: 25 %, 30 %,
    20 %, 25 % of the height. */
class CtrlSeqPanel : public KwGuiBase
{
public:
    /** seqTree: the "trigseq" tree, whose "A6_g0" and "A6_i0" the view binds. */
    CtrlSeqPanel (juce::ValueTree seqTree, GateCtrlSeqData* seqData, StateBinder* binder);
    ~CtrlSeqPanel() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    static constexpr int numLanes = 16;

    juce::SharedResourcePointer<KwCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::TextButton onButton;
    juce::Label caption;
    TrigSeqPatternButton patterns;
    TrigSeqStepLed stepLights;
    std::array<std::unique_ptr<LaneDdItem>, numLanes> laneHandles;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeqPanel)
};
