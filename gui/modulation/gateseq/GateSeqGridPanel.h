#pragma once

#include "gui/look/buttons/KwCLAF_GridButton.h"
#include "gui/controls/KwGuiBase.h"

#include <array>

class ModDataHandler;
struct StateBinder;

/** The gate sequencer's 4 x 4 grid of on/off cells, painted by click and drag: the first cell
    pressed flips, every cell the drag enters takes its new state. A frame marks the cell the
    engine plays while the grid shows and is enabled. */
class GateSeqGridPanel : public KwGuiBase,
                         public juce::MultiTimer
{
public:
    GateSeqGridPanel (int unitSlot, ModDataHandler* modData);
    ~GateSeqGridPanel() override;

    static constexpr int cellCount = 16;
    static constexpr juce::uint32 playheadColour = 0xffefa1d2;

    enum TimerId
    {
        playingCellTimerId = 0,
        visibilityTimerId = 2
    };

    /** Cell i on prefix + "l" + i (i < 10) or prefix + "m" + (i - 10), default off. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    /** Right click (clear): every cell off; otherwise each cell on when a fresh draw exceeds 0.55. */
    void randomizeCells (bool clear);

    juce::TextButton& getCell (int i) { return cells[static_cast<size_t> (juce::jlimit (0, cellCount - 1, i))]; }
    /** The visible, enabled cell under the point, or -1. */
    int cellAt (juce::Point<int> point) const;
    int getShownCell() const noexcept { return shownCell; }
    int getHoverCell() const noexcept { return hoverCell; }
    const juce::DrawablePath& getPlayhead() const noexcept { return playhead; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    /** Restarts the dice's draws (seeded from the clock) from a given sequence, so that a
        roll can be repeated. */
    void seedDice (juce::int64 seed) noexcept { random.setSeed (seed); }

private:
    void setHover (int cell);
    void updateTimerState();

    juce::SharedResourcePointer<KwCLAF_GridButton> gridLook;
    int hoverCell = -1;
    bool dragValue = false;
    std::array<juce::TextButton, cellCount> cells;
    const int unitSlot;
    int shownCell = -1;
    juce::DrawablePath playhead;
    juce::Random random;
    ModDataHandler* const modData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqGridPanel)
};
