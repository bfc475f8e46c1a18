#pragma once

#include "gui/controls/DdItem.h"

/** The drag handle of a control-sequencer lane: a hand with raised fingers and the lane number,
    named "tsq" followed by the lane's number 1..16. It drags like a modulator handle, hides the
    pointer while its drag runs and tells the editor which lane the pointer rests on. */
class LaneDdItem : public DdItem
{
public:
    /** laneIndex 0..15; numberHeight scales the number's font. An index outside the lanes is a
        caller's error: such a handle stays unnamed, so every lane slot refuses it. */
    LaneDdItem (int laneIndex, juce::Colour iconColour, juce::Colour secondColour, float numberHeight);
    ~LaneDdItem() override;

    int getLaneIndex() const noexcept { return laneIndex; }
    const juce::DrawablePath& getNumberShape() const noexcept { return numberShape; }

    /** The hand in a 24 x 24 box: one closed outline of 20 straight edges. */
    static juce::Path makeHandIcon();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

protected:
    juce::Path makeHandleIcon() const override { return makeHandIcon(); }
    double dragImageFactor() const noexcept override { return 1.0; }
    void announceHover (bool entered) override;
    void dragStarted() override;
    void layOutExtras() override;
    void updateExtras() override;

private:
    const int laneIndex;
    const float numberHeight;
    juce::Path numberPath;
    juce::DrawablePath numberShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneDdItem)
};
