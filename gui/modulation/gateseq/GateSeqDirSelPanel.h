#pragma once

#include "dsp/modulation/GateSeqOrderTable.h"
#include "gui/controls/KwGuiBase.h"

#include <array>

class Mod_GateSeqPanel;

/** The gate sequencer's direction pop-up: one icon button per running direction 0..9, even
    directions on the left, odd ones on the right. A click sets the owner's direction and
    closes the enclosing call-out box. */
class GateSeqDirSelPanel : public KwGuiBase
{
public:
    explicit GateSeqDirSelPanel (Mod_GateSeqPanel& ownerPanel);

    static constexpr int numDirections = 10;

    juce::ShapeButton& getDirectionButton (int i) { return *directionButtons[static_cast<size_t> (juce::jlimit (0, numDirections - 1, i))]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void directionChosen (int direction);

    juce::SharedResourcePointer<GateSeqOrderTable> orderTable;
    std::array<std::unique_ptr<juce::ShapeButton>, numDirections> directionButtons;
    /** The pop-up may outlive its panel until its box has gone: a click then sets nothing. */
    juce::Component::SafePointer<Mod_GateSeqPanel> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqDirSelPanel)
};

/** Appends the icon of running direction 0..9 in the box to the path: the visiting order as a
    stroked line with an arrow head at its end. Directions above 9 add nothing. */
void makeGateSeqDirectionIcon (int direction, juce::Path& path, juce::Rectangle<float> box);
